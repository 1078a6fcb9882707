// The real game under a preloaded clock_gettime steered through a control file. The wall clock set
// an hour back and a day on in the middle of a ride moves nothing: the game reads the monotonic
// clock. And should its own clock ever stand still, go back, jump or run across the 32-bit wrap of
// the elapsed time (the monotonic clock itself shifted), it still spawns, judges and ends with
// status 0 on Escape.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

#include "support/elapsed.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/window_shot.h"

#ifndef QUENDRA_CLOCK_SHIM
#error "QUENDRA_CLOCK_SHIM must name the preloaded clock library"
#endif

namespace {

class ClockFaultsTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/quendra-clock-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        directory = folder;
        control = directory + "/clock";
        setClock("0");
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : player.lines)
                std::printf("console: %s\n", line.c_str());
        stopGame(player);
        std::remove((control + ".new").c_str());
        std::remove(control.c_str());
        rmdir(directory.c_str());
    }

    // Replaces the control file in one step, so the game never reads half of it.
    void setClock(const std::string& text) {
        const std::string fresh = control + ".new";
        FILE* file = std::fopen(fresh.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
        ASSERT_EQ(std::rename(fresh.c_str(), control.c_str()), 0);
    }

    std::string expectLine(int timeoutMs = 20000) {
        std::string line;
        EXPECT_TRUE(nextLine(player, line, timeoutMs)) << "no console line within " << timeoutMs << " ms";
        return line;
    }

    // "p": the elapsed time the game reads now (the other two lines of the report are skipped).
    long long elapsedNow() {
        EXPECT_TRUE(sendKey(player, "p"));
        const std::string line = expectLine();
        EXPECT_TRUE(std::regex_match(line, std::regex("-?[0-9]+"))) << line;
        expectLine();
        expectLine();
        return std::atoll(line.c_str());
    }

    // The next lines are a spawn and its level-1 delay, with no judging (nor anything else) before.
    testing::AssertionResult spawnOnly(int timeoutMs = 30000) {
        std::string spawn, delay;
        if (!nextLine(player, spawn, timeoutMs))
            return testing::AssertionFailure() << "nothing within " << timeoutMs << " ms";
        if (spawn != "Burger spawned in slot 0")
            return testing::AssertionFailure() << "a line before the spawn: " << spawn;
        if (!nextLine(player, delay) ||
            !std::regex_match(delay, std::regex("Spawn delay time to next burger (9[5-9][0-9][0-9]|10000)")))
            return testing::AssertionFailure() << "not a level-1 delay: " << delay;
        return testing::AssertionSuccess();
    }

    std::vector<std::string> shimmed(const char* clock) const {
        return {"LD_PRELOAD=" QUENDRA_CLOCK_SHIM, "QUENDRA_CLOCK_CONTROL=" + control,
                std::string("QUENDRA_CLOCK_SHIFTED=") + clock};
    }

    std::string directory, control;
    GameProcess player;
};

// The share of the window's pixels that are not near black: the lit kitchen fills much of the
// view from anywhere inside it, the dark outside almost none.
double litShare(const Shot& shot) {
    long lit = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            lit += shot.luminance(x, y) >= 32;
    return shot.width * shot.height > 0 ? static_cast<double>(lit) / (shot.width * shot.height) : 0;
}

// "p" once more: the elapsed time must have grown by about what the test's own clock saw since
// the last report, and no frame time may be below 1 ms.
struct Report {
    long long elapsed = 0;
    Clock::time_point at;
};

testing::AssertionResult reportFollows(GameProcess& player, Report& last) {
    const Clock::time_point sent = Clock::now();
    if (!sendKey(player, "p"))
        return testing::AssertionFailure() << "xdotool could not press p";
    std::string elapsed, extremes, fps;
    if (!nextLine(player, elapsed) || !nextLine(player, extremes) || !nextLine(player, fps))
        return testing::AssertionFailure() << "no statistics report";
    std::smatch m;
    static const std::regex extremesLine("Duration Min: (-?[0-9]+) - Duration Max: (-?[0-9]+)");
    if (!std::regex_match(elapsed, std::regex("-?[0-9]+")) || !std::regex_match(extremes, m, extremesLine))
        return testing::AssertionFailure() << "not a report: " << elapsed << " / " << extremes;
    const long long now = std::atoll(elapsed.c_str());
    const long long grown = now - last.elapsed;
    const long long seen = static_cast<long long>(1000 * secondsBetween(last.at, Clock::now()));
    const long long before = static_cast<long long>(1000 * secondsBetween(last.at, sent));
    if (grown < before - 50 || grown > seen + 50)
        return testing::AssertionFailure() << "elapsed " << last.elapsed << " -> " << now << " ms while the test saw "
                                           << before << " to " << seen << " ms go by";
    if (std::atoi(m[1].str().c_str()) < 1)
        return testing::AssertionFailure() << "a frame time below 1 ms: " << extremes;
    last.elapsed = now;
    last.at = Clock::now();
    return testing::AssertionSuccess();
}

TEST_F(ClockFaultsTest, TheWallClockSetBackAndOnMovesNothingInAGame) {
    const std::vector<std::string> environment = shimmed("realtime");
    // The shim does move the wall clock of a program under it.
    setClock("-3600000");
    const ProgramRun date = runProgram({"date", "+%s"}, ".", environment);
    ASSERT_EQ(date.status, 0);
    EXPECT_NEAR(std::atoll(date.output.c_str()), static_cast<long long>(std::time(nullptr)) - 3600, 5);
    setClock("0");

    const Clock::time_point launched = Clock::now();
    ASSERT_TRUE(startProgram(player, {{QUENDRA_GAME_PATH}, QUENDRA_TEXTURE_DIR, environment, ""}))
        << "the game's window did not appear";
    EXPECT_EQ(expectLine(), "Started");
    EXPECT_EQ(expectLine(), "text-0.ppm Works");
    Report last;
    last.at = launched;
    ASSERT_TRUE(reportFollows(player, last));
    Shot shot;
    ASSERT_TRUE(takeShot(player, shot));
    const double kitchen = litShare(shot);
    EXPECT_GT(kitchen, 0.15) << "the start-up view of the kitchen";

    ASSERT_TRUE(sendKey(player, "o"));
    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0"));
    const Clock::time_point spawned = Clock::now();
    const std::string delay = expectLine();
    ASSERT_TRUE(std::regex_match(delay, std::regex("Spawn delay time to next burger (9[5-9][0-9][0-9]|10000)")))
        << delay;

    // Mid-ride, with "w" held in mouse look across each step: the wall clock an hour back, then a
    // day on. The game's time follows the test's own clock, and the camera stays in the kitchen.
    ASSERT_TRUE(runXdotool({"mousemove", "--window", player.windowId, "250", "250"}));
    ASSERT_TRUE(sendKey(player, "space"));
    ASSERT_TRUE(waitForLine(player, "Mouse look on"));
    for (const char* step : {"-3600000", "86400000"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(runXdotool({"keydown", "--window", player.windowId, "w"}));
        setClock(step);
        EXPECT_TRUE(reportFollows(player, last));
        EXPECT_TRUE(runXdotool({"keyup", "--window", player.windowId, "w"}));
        EXPECT_TRUE(reportFollows(player, last));
        ASSERT_TRUE(takeShot(player, shot));
        EXPECT_GT(litShare(shot), kitchen / 2) << "the view left the kitchen";
        if (HasFailure())
            saveShot(shot, directory + "/../quendra-wall-clock-step.ppm");
    }
    ASSERT_TRUE(sendKey(player, "space"));
    ASSERT_TRUE(waitForLine(player, "Mouse look off"));

    // The burger rides on and is judged at the end of the belt, 16 s after it came; its
    // countdown ran out on the way, so the next one comes at once.
    std::string line = expectLine(30000);
    const double judgedAfter = secondsSince(spawned);
    EXPECT_EQ(line, "Burger is wasted!  Score: 0");
    EXPECT_GE(judgedAfter, 15.0);
    EXPECT_LE(judgedAfter, 16.0 + 10.0) << "judged late";
    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 5000)) << "the next burger did not come at once";

    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
}

// The game's own clock shifted under it (QUENDRA_CLOCK_SHIFTED=monotonic): the defences against a
// clock that stands, steps back or on, and wraps, hold.
TEST_F(ClockFaultsTest, TheGamePlaysOnThroughStepsAndStopsOfItsOwnClock) {
    const GameCommand preloaded = {{QUENDRA_GAME_PATH}, QUENDRA_TEXTURE_DIR, shimmed("monotonic"), ""};
    ASSERT_TRUE(startProgram(player, preloaded)) << "the game's window did not appear";
    EXPECT_EQ(expectLine(), "Started");
    EXPECT_EQ(expectLine(), "text-0.ppm Works");

    // An hour back before the first game: elapsed time is negative.
    setClock("-3600000");
    const long long back = elapsedNow();
    EXPECT_LE(back, -3500000);  // start-up took less than 100 s
    EXPECT_GE(back, -3600000);

    // Standing still: two readings agree, and turns still count 1 ms each.
    setClock("-3600000 still");
    const long long stood = elapsedNow();
    EXPECT_EQ(elapsedNow(), stood);

    // "o" while the clock reads below 0, and stands still: the order is stamped as read and its
    // first burger comes after 2000 turns of 1 ms.
    ASSERT_TRUE(sendKey(player, "o"));
    EXPECT_EQ(expectLine(), "Burger order at " + std::to_string(stood) + " has 1 items");
    EXPECT_TRUE(waitForLine(player, "Spawn delay time to next burger 2000"));
    // 2000 turns: generous for a loaded machine.
    ASSERT_TRUE(spawnOnly(180000)) << "stamped below 0 with the clock standing still";

    // The clock runs again and jumps 25 s during the ride: the burger is lost past the end
    // unjudged, and the next one comes.
    setClock("-3575000");
    ASSERT_TRUE(spawnOnly()) << "after a 25 s jump during the ride";

    // A day forward: lost again, and again the next burger.
    setClock("82825000");
    ASSERT_TRUE(spawnOnly()) << "after a day forward";
    EXPECT_GE(elapsedNow(), 82800000);

    // 15 s on: the burger lands just short of the end, is judged there (bare, so wasted) and
    // replaced.
    setClock("82840000");
    EXPECT_EQ(expectLine(), "Burger is wasted!  Score: 0");
    EXPECT_EQ(expectLine(), "numburgers now 0");
    EXPECT_TRUE(std::regex_match(expectLine(), std::regex("Burger order at -?[0-9]+ has 1 items")));
    EXPECT_TRUE(waitForLine(player, "Spawn delay time to next burger 0"));
    ASSERT_TRUE(spawnOnly()) << "after the judging";

    // On to 1.5 s before the 32-bit clock wraps (about 24.8 days after start-up): lost again and
    // replaced; the game turns on across the wrap, and a 6 s step later (9 belt units at the speed
    // the wasted burger left) the burger reaches the end and is judged.
    const long long beforeWrap = elapsedNow();
    setClock(std::to_string(82840000 + (2147483647LL - 1500) - beforeWrap));
    ASSERT_TRUE(spawnOnly()) << "just before the wrap";
    long long now = elapsedNow();
    EXPECT_GT(now, 2147473647LL);
    for (int poll = 0; poll < 40 && now > 0; ++poll) {
        usleep(250000);
        now = elapsedNow();
    }
    ASSERT_LT(now, 0) << "the elapsed time did not wrap";
    setClock(std::to_string(82840000 + (2147483647LL - 1500) - beforeWrap + 6000));
    EXPECT_EQ(expectLine(), "Burger is wasted!  Score: 0");
    EXPECT_EQ(expectLine(), "numburgers now 0");
    EXPECT_TRUE(waitForLine(player, "Spawn delay time to next burger 0"));
    ASSERT_TRUE(spawnOnly()) << "after the wrap";

    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
}

}  // namespace
