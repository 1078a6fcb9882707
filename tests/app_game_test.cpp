// The real game in a real window: keys go in through xdotool, the console is checked line by line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <thread>

#include "support/console_lines.h"
#include "support/elapsed.h"
#include "support/game_process.h"

namespace {

class GameTest : public testing::Test {
protected:
    void TearDown() override { stopGame(player); }

    GameProcess player;
};

TEST_F(GameTest, AWholeSessionFromTheKeyboard) {
    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    EXPECT_EQ(expectLine(player), "Started");
    EXPECT_EQ(expectLine(player), "text-0.ppm Works");

    // "l" before any game: an order of no burgers and the frozen countdown.
    ASSERT_TRUE(sendKey(player, "l"));
    EXPECT_EQ(expectLine(player), "Burger order at 0 has 0 items");
    EXPECT_EQ(expectLine(player), "Spawn delay time to next burger 2000");

    ASSERT_TRUE(sendKey(player, "space"));
    EXPECT_EQ(expectLine(player), "Mouse look on");
    ASSERT_TRUE(sendKey(player, "space"));
    EXPECT_EQ(expectLine(player), "Mouse look off");
    ASSERT_TRUE(sendKey(player, "O"));  // upper case does nothing

    // "o": a one-burger order, its wanted toppings in their fixed order, the 2000 ms countdown.
    ASSERT_TRUE(sendKey(player, "o"));
    ConsoleOrder order;
    ASSERT_TRUE(readOrderLines(player, order));
    const Clock::time_point ordered = Clock::now();
    EXPECT_GT(order.startTime, 0);
    EXPECT_EQ(order.items.size(), 1u);
    EXPECT_EQ(order.spawnDelay, 2000);

    // About two seconds later the first burger spawns; the next delay is 9.5 to 10 s at level 1.
    EXPECT_EQ(expectLine(player, 10000), "Burger spawned in slot 0");
    const int waited = msSince(ordered);
    EXPECT_GE(waited, 1800);
    EXPECT_LE(waited, 6000);
    std::smatch match;
    const std::string delayLine = expectLine(player);
    ASSERT_TRUE(std::regex_match(delayLine, match, std::regex("Spawn delay time to next burger ([0-9]+)"))) << delayLine;
    EXPECT_GE(std::stoi(match[1]), 9500);
    EXPECT_LE(std::stoi(match[1]), 10000);

    // "p": the elapsed time, the frame-time extremes and the mean rate.
    ASSERT_TRUE(sendKey(player, "p"));
    const std::string elapsedLine = expectLine(player);
    ASSERT_TRUE(std::regex_match(elapsedLine, std::regex("[0-9]+"))) << elapsedLine;
    EXPECT_GE(std::stoi(elapsedLine), order.startTime + 2000);
    const std::string extremes = expectLine(player);
    ASSERT_TRUE(std::regex_match(extremes, match, std::regex("Duration Min: (-?[0-9]+) - Duration Max: (-?[0-9]+)")))
        << extremes;
    EXPECT_GE(std::stoi(match[1]), 1);
    EXPECT_LE(std::stoi(match[1]), 100);
    EXPECT_GE(std::stoi(match[2]), std::stoi(match[1]));
    const std::string rate = expectLine(player);
    EXPECT_TRUE(std::regex_match(rate, std::regex("FPS: [0-9]+\\.[0-9]{6}"))) << rate;

    // Escape ends the process at once with status 0 and says nothing more.
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
    EXPECT_EQ(player.nextLine, player.lines.size()) << "after Escape: " << player.lines.back();
    EXPECT_EQ(player.pending, "");
}

// [SECTION] The seed

// The wanted toppings of several orders in a row, five draws each, as one text.
std::string toppingsOfOrders(GameProcess& player, int orders) {
    std::string flags;
    for (int n = 0; n < orders; ++n) {
        EXPECT_TRUE(sendKey(player, "o"));
        ConsoleOrder order;
        if (!readOrderLines(player, order) || order.items.size() != 1)
            return "";
        const OrderItem& item = order.items[0];
        for (uint8_t flag : {item.lettuce, item.pickles, item.mayo, item.mustard, item.ketchup})
            flags += static_cast<char>('0' + flag);
        flags += ' ';
    }
    return flags;
}

// The generator is seeded with the calendar second at start-up: two games started in different
// seconds draw different orders. Eight orders are forty draws that agree by chance about once in
// a hundred million.
TEST_F(GameTest, GamesStartedInDifferentSecondsDrawDifferentOrders) {
    std::string drawn[2];
    std::time_t startedBy = 0;
    for (std::string& toppings : drawn) {
        while (std::time(nullptr) <= startedBy)  // the second game starts in a later second
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
        ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
        startedBy = std::time(nullptr);  // the game has seeded its generator by now
        toppings = toppingsOfOrders(player, 8);
        ASSERT_NE(toppings, "");
        stopGame(player);
        player = GameProcess{};
    }
    EXPECT_NE(drawn[0], drawn[1]) << "both games drew " << drawn[0];
}

// [SECTION] The first frame

// The first idle turn's frame time spans all of start-up. The game is stopped for a while after
// it has said "Started" and before it has said that its textures are loaded, so start-up takes at
// least that long, and the longest frame time that "p" reports must cover it. The game takes its
// clock's origin just after "Started"; on a loaded machine the stop can come before that, and
// then the game's own elapsed time at "p" falls short of the time since "Started" by the whole
// pause. Such a run proves nothing and is made again.
struct PausedStart {
    bool stoppedInStartUp = false;  // stopped before the textures were loaded
    bool clockRanThrough = false;   // the game's clock had its origin before the pause
    int longestFrame = -1;          // "Duration Max" of the first "p"
};

PausedStart startWithAPause(GameProcess& player, int pauseMs) {
    PausedStart run;
    if (!launchGame(player) || !waitForLine(player, "Started"))
        return run;
    const Clock::time_point started = Clock::now();
    int status = 0;
    if (kill(player.pid, SIGSTOP) != 0 || waitpid(player.pid, &status, WUNTRACED) != player.pid || !WIFSTOPPED(status))
        return run;
    pumpOutput(player, 0);
    run.stoppedInStartUp = true;
    for (const std::string& line : player.lines)
        run.stoppedInStartUp = run.stoppedInStartUp && line != "text-0.ppm Works";
    if (run.stoppedInStartUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    kill(player.pid, SIGCONT);
    if (!run.stoppedInStartUp || !waitForWindow(player) || !waitForLine(player, "text-0.ppm Works") ||
        !sendKey(player, "p"))
        return run;
    std::string elapsed, extremes;
    std::smatch match;
    if (!nextLine(player, elapsed) || !nextLine(player, extremes) ||
        !std::regex_match(extremes, match, std::regex("Duration Min: (-?[0-9]+) - Duration Max: (-?[0-9]+)")))
        return run;
    run.clockRanThrough = std::stoi(elapsed) > msSince(started) - pauseMs / 2;
    run.longestFrame = std::stoi(match[2]);
    return run;
}

TEST_F(GameTest, TheFirstFrameTimeCoversStartUp) {
    const int pauseMs = 1500;
    PausedStart run;
    for (int attempt = 0; attempt < 10 && !(run.stoppedInStartUp && run.clockRanThrough); ++attempt) {
        stopGame(player);
        player = GameProcess{};
        run = startWithAPause(player, pauseMs);
    }
    ASSERT_TRUE(run.stoppedInStartUp) << "the game always finished loading before it could be stopped";
    ASSERT_TRUE(run.clockRanThrough) << "the game was always stopped before it took its clock's origin";
    EXPECT_GE(run.longestFrame, pauseMs);
}

}  // namespace
