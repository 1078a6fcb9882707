// The frame clock: elapsedMs arithmetic, frameDelta and its extremes, and the "p" report.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <string>
#include <thread>

#include "game/frame_clock.h"
#include "game/frame_stats.h"
#include "game/game_state.h"
#include "support/captured_output.h"
#include "support/read_to_end.h"
#include "support/scripted_clock.h"

namespace {

timespec at(long long seconds, int milliseconds, long nanoseconds = 0) {
    timespec t;
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_nsec = milliseconds * 1000000L + nanoseconds;
    return t;
}

const long long origin = 1767000000;  // a start time in seconds; elapsed times below count from origin + 0.250

// Scripts the game clock as milliseconds after the start time (beyond 2^31 too).
void scriptElapsed(std::initializer_list<long long> elapsed) {
    std::deque<timespec> readings;
    for (long long ms : elapsed) {
        const long long total = 250 + static_cast<long long>(ms);
        const long long seconds = total >= 0 ? total / 1000 : -((-total + 999) / 1000);
        readings.push_back(at(origin + seconds, static_cast<int>(total - seconds * 1000)));
    }
    scriptClock(CLOCK_MONOTONIC, readings);
}

class FrameClockTest : public testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        scriptClock(CLOCK_MONOTONIC, {at(origin, 250)});
        startClock();
        scriptClock(CLOCK_MONOTONIC, {});
    }
    void TearDown() override { stopScriptingClock(); }
};

struct ElapsedCase {
    const char* name;
    long long startSeconds;
    int startMs;
    timespec now;
    int elapsed;
};

const ElapsedCase elapsedCases[] = {
    {"the start itself", origin, 250, at(origin, 250), 0},
    {"sub-millisecond time is dropped", origin, 250, at(origin, 250, 999999), 0},
    {"across a second", origin, 999, at(origin + 1, 0), 1},
    {"minutes later", origin, 250, at(origin + 125, 125), 124875},
    {"the clock set back", origin, 0, at(origin - 1, 500), -500},
    {"past 2^31 ms it wraps as 32-bit arithmetic does", origin, 0, at(origin + 2147484, 0), -2147483296},
};

TEST_F(FrameClockTest, ElapsedMsCountsFromTheStartInWholeMilliseconds) {
    for (const ElapsedCase& row : elapsedCases) {
        SCOPED_TRACE(row.name);
        scriptClock(CLOCK_MONOTONIC, {at(row.startSeconds, row.startMs)});
        startClock();
        scriptClock(CLOCK_MONOTONIC, {row.now});
        EXPECT_EQ(elapsedMs(), row.elapsed);
    }
}

// One turn of the frame clock: the two readings of the game clock, and what the turn leaves.
struct TurnCase {
    const char* name;
    int lastFrameTime, minBefore, maxBefore;
    int firstReading, secondReading;
    int frameDelta, minAfter, maxAfter;
};

const TurnCase turnCases[] = {
    {"an ordinary turn", 1000, 100, 0, 1016, 1017, 16, 16, 16},
    {"two turns in one millisecond give 1, not 0", 1000, 100, 50, 1000, 1000, 1, 1, 50},
    {"a slow turn leaves the minimum at 100", 1000, 100, 0, 1250, 1251, 250, 100, 250},
    {"a longer turn raises the maximum", 5000, 16, 250, 5400, 5400, 400, 16, 400},
    {"the clock set back: negative and kept", 5000, 16, 400, 4000, 4001, -1000, -1000, 400},
    {"the first turn spans all of start-up", 0, 100, 0, 1834, 1835, 1834, 100, 1834},
};

TEST_F(FrameClockTest, EachTurnMeasuresFrameDeltaAndTheExtremes) {
    for (const TurnCase& row : turnCases) {
        SCOPED_TRACE(row.name);
        game.frameCount = 41;
        game.lastFrameTime = row.lastFrameTime;
        game.minFrameTime = row.minBefore;
        game.maxFrameTime = row.maxBefore;
        scriptElapsed({row.firstReading, row.secondReading});
        updateFrameClock();
        EXPECT_EQ(game.frameCount, 42);
        EXPECT_EQ(game.frameDelta, row.frameDelta);
        EXPECT_EQ(game.lastFrameTime, row.secondReading);  // the second reading, not the first
        EXPECT_EQ(game.minFrameTime, row.minAfter);
        EXPECT_EQ(game.maxFrameTime, row.maxAfter);
    }
}

// From process start, turns that are all slower than 100 ms leave the reported minimum at 100.
TEST_F(FrameClockTest, WithEveryTurnSlowerThan100MsTheMinimumReportedIs100) {
    scriptElapsed({250, 250, 400, 400, 1000, 1000, 1000, 1000});
    for (int turn = 0; turn < 3; ++turn)
        updateFrameClock();
    EXPECT_EQ(stdoutOf(printStatistics), "1000\nDuration Min: 100 - Duration Max: 600\nFPS: 3.000000\n");
}

// The turn across the 32-bit clock's wrap (about 24.8 days after start-up) gets its true short frame
// time. The clock's own source is built with UndefinedBehaviorSanitizer for this test, so an
// overflowing subtraction ends the test instead of happening to give the right bits.
struct WrapCase {
    const char* name;
    long long previous, first, second;  // true milliseconds since the start
    int frameDelta;
};

const WrapCase wrapCases[] = {
    {"16 ms across the wrap", 2147483640LL, 2147483656LL, 2147483657LL, 16},
    {"the clock set back 11 ms across the wrap", 2147483653LL, 2147483642LL, 2147483642LL, -11},
    {"a long turn that ends past the wrap", 2000000000LL, 2200000000LL, 2200000001LL, 200000000},
    {"two turns in one millisecond at the wrap", 2147483648LL, 2147483648LL, 2147483648LL, 1},
};

int wrapped(long long ms) {
    return static_cast<int>(static_cast<uint32_t>(ms));
}

TEST_F(FrameClockTest, TheTurnAcrossTheClocksWrapGetsItsTrueFrameTime) {
    for (const WrapCase& row : wrapCases) {
        SCOPED_TRACE(row.name);
        game.lastFrameTime = wrapped(row.previous);
        scriptElapsed({row.first, row.second});
        updateFrameClock();
        EXPECT_EQ(game.frameDelta, row.frameDelta);
        EXPECT_EQ(game.lastFrameTime, wrapped(row.second));
    }
}

// The turn count does not overflow however long the game runs (2^31 turns is about 113 days at
// 220 turns a second), and the mean rate stays right past it.
TEST_F(FrameClockTest, TheTurnCountGoesOnPast2To31) {
    game.frameCount = 2147483647;
    game.lastFrameTime = 1000;
    scriptElapsed({1010, 1010});
    updateFrameClock();
    EXPECT_EQ(game.frameCount, 2147483648LL);
    game.frameCount = 4000000000LL;
    scriptElapsed({4000000, 2000000000});
    stdoutOf(printStatistics);
    EXPECT_DOUBLE_EQ(game.fps, 2000.0);
}

TEST_F(FrameClockTest, StatisticsPrintElapsedTimeExtremesAndTheMeanRate) {
    game.frameCount = 250;
    game.minFrameTime = 3;
    game.maxFrameTime = 1834;
    // The rate uses a fresh reading: 250 turns in 2000 ms, not in the 5000 printed first.
    scriptElapsed({5000, 2000});
    EXPECT_EQ(stdoutOf(printStatistics), "5000\nDuration Min: 3 - Duration Max: 1834\nFPS: 125.000000\n");
    EXPECT_DOUBLE_EQ(game.fps, 125.0);
    EXPECT_EQ(game.frameCount, 250);  // never reset
}

TEST_F(FrameClockTest, OnlyTheElapsedLineIsFlushed) {
    // In a child whose standard output is a fully buffered pipe, the report is cut off
    // by _exit before any later flush: what reaches the pipe is what the report flushed itself.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        game.frameCount = 10;
        scriptElapsed({1234, 1000});
        printStatistics();
        _exit(0);
    }
    close(pipeFds[1]);
    const std::string received = readToEnd(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(received, "1234\n");
}

TEST(RealClock, ElapsedMsFollowsTheMonotonicClock) {
    game = GameState{};
    timespec before;
    __real_clock_gettime(CLOCK_MONOTONIC, &before);
    startClock();
    const ClockSample start = game.startTime;
    EXPECT_GE(start.milliseconds, 0);
    EXPECT_LE(start.milliseconds, 999);
    EXPECT_LE(std::llabs(start.seconds - static_cast<long long>(before.tv_sec)), 1);
    const int first = elapsedMs();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000);
    const auto begun = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const int waited = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count());
    const int second = elapsedMs();
    EXPECT_GE(second - first, 119);
    EXPECT_LE(second - first, waited + 50);
}

// The wall clock set an hour back and a day on between turns: the game's time does not see it.
TEST_F(FrameClockTest, StepsOfTheWallClockMoveNothing) {
    stopScriptingClock();
    startClock();
    game.lastFrameTime = elapsedMs();
    const long long now = static_cast<long long>(std::time(nullptr));
    for (const long long wall : {now - 3600, now + 86400, now - 86400 * 365}) {
        SCOPED_TRACE(wall);
        scriptClock(CLOCK_REALTIME, {at(wall, 0)});
        updateFrameClock();
        EXPECT_GE(game.frameDelta, 1);
        EXPECT_LT(game.frameDelta, 1000);
        EXPECT_GE(game.lastFrameTime, 0);
        EXPECT_LT(game.lastFrameTime, 10000);
    }
    EXPECT_GE(game.minFrameTime, 1);
}

TEST(RealClock, FrameDeltaIsNeverZero) {
    game = GameState{};
    startClock();
    for (int turn = 0; turn < 2000; ++turn) {
        updateFrameClock();
        ASSERT_NE(game.frameDelta, 0) << "turn " << turn;
    }
    EXPECT_EQ(game.frameCount, 2000);
    EXPECT_EQ(game.minFrameTime, 1);
}

}  // namespace
