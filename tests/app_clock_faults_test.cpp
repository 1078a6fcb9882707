// The real game under a wall clock that stands still, goes an hour back, a day forward, jumps 25 s
// during a ride and runs across the 32-bit wrap of its elapsed time. Live, under a preloaded
// clock_gettime steered through a control file: the game reads the system's clock as it is set and
// ends with status 0 on Escape. Replayed from a recording written here, turn by turn, as fast as it
// draws: it still spawns, loses and judges, and prints what the rules say, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "support/files.h"
#include "support/game_process.h"
#include "support/scripted_play.h"
#include "support/session_script.h"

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

    ScratchFolder directory{"quendra-clock"};
    std::string control;
    GameProcess player;
};

TEST_F(ClockFaultsTest, TheGameReadsTheSystemClockAsItIsSetBackStoppedAndStepped) {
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

    // Standing still: two readings agree.
    setClock("-3600000 still");
    const long long stood = elapsedNow();
    EXPECT_EQ(elapsedNow(), stood);

    // A day forward, running again.
    setClock("82825000");
    const long long forward = elapsedNow();
    EXPECT_GE(forward, 82800000);
    EXPECT_LE(forward, 82925000);

    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
}

// [SECTION] The same faults, and rides through them, replayed

// A game of one-burger orders under a wall clock that the recording sets turn by turn, and what the
// rules make of it: the frame clock, the countdown, slot 0 and the console.
struct FaultyClockGame {
    explicit FaultyClockGame(unsigned int seed) : script(startScript(seed, scriptStartMs)), draws(seed) {}

    SessionScript script;
    GameDraws draws;
    std::string console = "Started\ntext-0.ppm Works\n";
    int elapsed = 0, lastFrame = 0, minFrame = 100, maxFrame = 0;  // the frame clock
    bool running = false;   // an order has been made
    int countdown = 2000;   // ms to the next spawn
    double speed = 1.0;
    double position = -1;   // slot 0's burger
    int stamp = 0;          // the order's
    OrderItem item{};
    int spawns = 0, lost = 0, wasted = 0;

    // One idle turn whose readings give wallMs.
    void turnAt(long long wallMs) {
        setWallClock(script, wallMs);
        playTurns(script, 1, 0);
        // Milliseconds since start-up in 32 bits, and the frame time across its wrap.
        elapsed = static_cast<int>(static_cast<unsigned int>(wallMs - scriptStartMs));
        int frame = static_cast<int>(static_cast<unsigned int>(elapsed) - static_cast<unsigned int>(lastFrame));
        frame = frame == 0 ? 1 : frame;
        lastFrame = elapsed;
        minFrame = frame < minFrame ? frame : minFrame;
        maxFrame = frame > maxFrame ? frame : maxFrame;
        if (running)
            countdown = countdown - static_cast<long long>(frame) < 0 ? 0 : countdown - frame;
        if (running && countdown <= 0 && position < 0) {
            position = 0;
            countdown = drawSpawnDelay(draws, 1);
            console += spawnLines(0, countdown);
            ++spawns;
        }
        if (position >= 0)
            position += frame * speed * 0.001;
        if (position > 22) {
            position = -1;  // gone unjudged: its place in the order is given back
            ++lost;
        } else if (position >= 16) {
            position = -1;  // bare, so wasted
            speed += 0.5;
            ++wasted;
            console += "Burger is wasted!  Score: 0\nnumburgers now 0\n" + orderLines(stamp, {item}, countdown);
        }
    }

    // Turns of frameMs each.
    void turns(int count, int frameMs) {
        for (int n = 0; n < count; ++n)
            turnAt(script.wallMs + frameMs);
    }

    void statistics() {
        pressKey(script, 'p');
        char rate[64];
        std::snprintf(rate, sizeof rate, "%f", static_cast<double>(script.turn) / elapsed * 1000.0);
        console += std::to_string(elapsed) + "\nDuration Min: " + std::to_string(minFrame) +
                   " - Duration Max: " + std::to_string(maxFrame) + "\nFPS: " + rate + "\n";
    }

    void newGame() {
        pressKey(script, 'o');
        running = true;
        stamp = elapsed;
        item = drawOrderItem(draws);
        console += orderLines(stamp, {item}, 2000);
    }
};

TEST(ClockFaultsReplay, TheGamePlaysOnThroughStepsAndStopsOfTheWallClock) {
    FaultyClockGame g(4242);
    g.turns(5, 20);
    g.turns(3, 0);  // standing still, each turn counts 1 ms
    g.statistics();

    // An hour back before the first game: elapsed time is negative, and so is that frame's time.
    g.turnAt(g.script.wallMs - 3600000);
    g.statistics();
    const int back = g.elapsed;
    ASSERT_LT(back, 0);

    // "o" while the clock reads below 0 and stands still: the order is stamped as read, and the
    // countdown runs on turns of 1 ms; the clock runs again with the 1990 ms left, and the burger
    // spawns in that turn, before the "p" after it.
    g.turns(2, 0);
    g.statistics();
    g.statistics();
    g.newGame();
    EXPECT_EQ(g.stamp, back);
    g.turns(10, 0);
    g.turns(1, 1990);
    EXPECT_EQ(g.spawns, 1);
    g.statistics();

    // A 25 s jump during the ride: the burger is lost past the end unjudged, and the next one comes.
    g.turns(1, 25000);
    g.turns(1, 20);
    EXPECT_EQ(g.lost, 1);
    EXPECT_EQ(g.spawns, 2);

    // A day forward: lost again, and again the next burger.
    g.turns(1, 86400000);
    g.turns(1, 20);
    g.statistics();
    EXPECT_EQ(g.spawns, 3);

    // 15 s on: the burger lands just short of the end, rides on to it, is judged there (bare, so
    // wasted) and replaced.
    g.turns(1, 15000);
    EXPECT_LT(g.position, 16);
    g.turns(12, 100);
    EXPECT_EQ(g.wasted, 1);
    EXPECT_EQ(g.spawns, 4);

    // On to 1.5 s before the 32-bit clock wraps (about 24.8 days after start-up): lost again and
    // replaced; turns of 500 ms across the wrap, then a 6 s step (9 belt units at the speed the
    // wasted burger left) takes the burger to the end, where it is judged.
    g.turnAt(scriptStartMs + 2147483647LL - 1500);
    g.turns(1, 20);
    g.statistics();
    EXPECT_EQ(g.lost, 3);
    EXPECT_EQ(g.spawns, 5);
    g.turns(10, 500);
    g.statistics();
    ASSERT_LT(g.elapsed, 0) << "the elapsed time did not wrap";
    g.turns(1, 6000);
    g.turns(1, 20);
    EXPECT_EQ(g.wasted, 2);
    EXPECT_EQ(g.spawns, 6);
    g.turns(2, 20);

    const std::string path = writeScript(g.script, "clock-faults");
    const ProgramRun replay = replayToEnd(path);
    unlink(path.c_str());
    EXPECT_EQ(replay.status, 0) << replay.errors;
    EXPECT_EQ(divergenceLines(replay.errors), std::vector<std::string>());
    EXPECT_EQ(replay.output, g.console);
}

}  // namespace
