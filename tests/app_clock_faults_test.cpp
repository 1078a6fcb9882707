// The real game under a preloaded clock_gettime steered through a control file. The wall clock set
// an hour back and a day on in the middle of a ride moves nothing: the game reads the monotonic
// clock. Its own clock shifted live, the game reads it as it is set, stopped and stepped, and ends
// with status 0 on Escape. And should that clock ever stand still, go back, jump 25 s during a ride
// or run across the 32-bit wrap of the elapsed time (replayed from a recording written here, turn
// by turn, as fast as it draws), the game still spawns, loses and judges, and prints what the rules
// say, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/scripted_play.h"
#include "support/session_script.h"
#include "support/window_shot.h"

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

    std::vector<std::string> shimmed(const char* clock) const {
        return {"LD_PRELOAD=" QUENDRA_CLOCK_SHIM, "QUENDRA_CLOCK_CONTROL=" + control,
                std::string("QUENDRA_CLOCK_SHIFTED=") + clock};
    }

    ScratchFolder directory{"quendra-clock"};
    std::string control;
    GameProcess player;
};

// The game's own clock (the monotonic one) shifted under it.
TEST_F(ClockFaultsTest, TheGameReadsItsClockAsItIsSetBackStoppedAndStepped) {
    const GameCommand preloaded = {{QUENDRA_GAME_PATH}, QUENDRA_TEXTURE_DIR, shimmed("monotonic"), ""};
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

// The share of the window's pixels that are not near black: the lit kitchen fills much of the
// view from anywhere inside it, the dark outside almost none.
double litShare(const Image& shot) {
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
    Image shot;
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
            savePpm(shot, directory.path() + "/../quendra-wall-clock-step.ppm");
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
