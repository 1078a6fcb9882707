// The real game in a real window: keys go in through xdotool, the console is checked line by line.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "support/game_process.h"

namespace {

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class GameTest : public testing::Test {
protected:
    void TearDown() override { stopGame(player); }

    // The next console line, which must come within the time-out.
    std::string expectLine(int timeoutMs = 20000) {
        std::string line;
        EXPECT_TRUE(nextLine(player, line, timeoutMs)) << "no console line within " << timeoutMs << " ms";
        return line;
    }

    GameProcess player;
};

TEST_F(GameTest, AWholeSessionFromTheKeyboard) {
    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    EXPECT_EQ(expectLine(), "Started");
    EXPECT_EQ(expectLine(), "text-0.ppm Works");

    // "l" before any game: an order of no burgers and the frozen countdown.
    ASSERT_TRUE(sendKey(player, "l"));
    EXPECT_EQ(expectLine(), "Burger order at 0 has 0 items");
    EXPECT_EQ(expectLine(), "Spawn delay time to next burger 2000");

    ASSERT_TRUE(sendKey(player, "space"));
    EXPECT_EQ(expectLine(), "Mouse look on");
    ASSERT_TRUE(sendKey(player, "space"));
    EXPECT_EQ(expectLine(), "Mouse look off");
    ASSERT_TRUE(sendKey(player, "O"));  // upper case does nothing

    // "o": a one-burger order, its wanted toppings in their fixed order, the 2000 ms countdown.
    ASSERT_TRUE(sendKey(player, "o"));
    std::smatch match;
    const std::string orderLine = expectLine();
    ASSERT_TRUE(std::regex_match(orderLine, match, std::regex("Burger order at ([0-9]+) has 1 items"))) << orderLine;
    const Clock::time_point ordered = Clock::now();
    const int orderStart = std::stoi(match[1]);
    EXPECT_GT(orderStart, 0);
    EXPECT_EQ(expectLine(), "Burger 0");
    const char* toppings[] = {"Lettuce", "Pickles", "Mayo", "Mustard", "Ketchup"};
    int next = 0;
    std::string line = expectLine();
    while (next < 5 && line != "Spawn delay time to next burger 2000") {
        while (next < 5 && line != toppings[next])
            ++next;
        EXPECT_LT(next, 5) << "unexpected line in the order: " << line;
        ++next;
        line = expectLine();
    }
    EXPECT_EQ(line, "Spawn delay time to next burger 2000");

    // About two seconds later the first burger spawns; the next delay is 9.5 to 10 s at level 1.
    EXPECT_EQ(expectLine(10000), "Burger spawned in slot 0");
    const int waited = msSince(ordered);
    EXPECT_GE(waited, 1800);
    EXPECT_LE(waited, 6000);
    const std::string delayLine = expectLine();
    ASSERT_TRUE(std::regex_match(delayLine, match, std::regex("Spawn delay time to next burger ([0-9]+)"))) << delayLine;
    EXPECT_GE(std::stoi(match[1]), 9500);
    EXPECT_LE(std::stoi(match[1]), 10000);

    // "p": the elapsed time, the frame-time extremes and the mean rate.
    ASSERT_TRUE(sendKey(player, "p"));
    const std::string elapsedLine = expectLine();
    ASSERT_TRUE(std::regex_match(elapsedLine, std::regex("[0-9]+"))) << elapsedLine;
    EXPECT_GE(std::stoi(elapsedLine), orderStart + 2000);
    const std::string extremes = expectLine();
    ASSERT_TRUE(std::regex_match(extremes, match, std::regex("Duration Min: (-?[0-9]+) - Duration Max: (-?[0-9]+)")))
        << extremes;
    EXPECT_GE(std::stoi(match[1]), 1);
    EXPECT_LE(std::stoi(match[1]), 100);
    EXPECT_GE(std::stoi(match[2]), std::stoi(match[1]));
    const std::string rate = expectLine();
    EXPECT_TRUE(std::regex_match(rate, std::regex("FPS: [0-9]+\\.[0-9]{6}"))) << rate;

    // Escape ends the process at once with status 0 and says nothing more.
    ASSERT_TRUE(runXdotool({"keydown", "--window", player.windowId, "Escape"}));
    EXPECT_EQ(waitForExit(player), 0);
    EXPECT_EQ(player.nextLine, player.lines.size()) << "after Escape: " << player.lines.back();
    EXPECT_EQ(player.pending, "");
}

}  // namespace
