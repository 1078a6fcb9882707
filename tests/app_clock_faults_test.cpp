// The real game under a wall clock that stands still, goes an hour back, a day forward, jumps 25 s
// during a ride and runs across the 32-bit wrap of its elapsed time (a preloaded clock_gettime
// steered through a control file): it still spawns, judges and ends with status 0 on Escape.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "support/files.h"
#include "support/game_process.h"

#ifndef QUENDRA_CLOCK_SHIM
#error "QUENDRA_CLOCK_SHIM must name the preloaded clock library"
#endif

namespace {

class ClockFaultsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(directory.made());
        control = directory.file("clock");
        setClock("0");
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : player.lines)
                std::printf("console: %s\n", line.c_str());
        stopGame(player);
    }

    // Replaces the control file in one step, so the game never reads half of it.
    void setClock(const std::string& text) {
        const std::string fresh = control + ".new";
        ASSERT_TRUE(writeFile(fresh, text));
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

    ScratchFolder directory{"quendra-clock"};
    std::string control;
    GameProcess player;
};

TEST_F(ClockFaultsTest, TheGamePlaysOnThroughStepsAndStopsOfTheWallClock) {
    const GameCommand preloaded = {
        {QUENDRA_GAME_PATH}, QUENDRA_TEXTURE_DIR, {"LD_PRELOAD=" QUENDRA_CLOCK_SHIM, "QUENDRA_CLOCK_CONTROL=" + control}, ""};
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
