// The frame limit without a window: which limit an option set gives, and the idle turn's wait to
// its slot on the monotonic clock (on time, late, after a clock that went back, and after a
// selection pass that showed no frame).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/frame_pacing.h"
#include "support/elapsed.h"
#include "support/scripted_clock.h"

namespace {

struct LimitCase {
    const char* name;
    int maxFps;
    bool replay;
    int limit;
};

const LimitCase limitCases[] = {
    {"not given: the default", -1, false, 60},
    {"given", 30, false, 30},
    {"no limit", 0, false, 0},
    {"the highest", 1000, false, 1000},
    {"a replay ignores the default", -1, true, 0},
    {"a replay ignores a given limit", 30, true, 0},
};

TEST(FrameLimit, FollowsTheOptionsAndAReplayHasNone) {
    EXPECT_EQ(defaultFrameLimit, 60);
    for (const LimitCase& row : limitCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(frameLimit(row.maxFps, row.replay), row.limit);
    }
}

// The three names the game asks the driver for, in lists as drivers give them.
struct ExtensionCase {
    const char* name;
    const char* list;
    const char* extension;
    bool found;
};

const char* const ext = "GLX_EXT_swap_control";
const char* const mesa = "GLX_MESA_swap_control";
const char* const sgi = "GLX_SGI_swap_control";

const ExtensionCase extensionCases[] = {
    {"alone", "GLX_EXT_swap_control", ext, true},
    {"first", "GLX_EXT_swap_control GLX_ARB_multisample", ext, true},
    {"in the middle", "GLX_ARB_multisample GLX_EXT_swap_control GLX_OML_swap_method", ext, true},
    {"last, with the trailing space Mesa leaves", "GLX_ARB_multisample GLX_EXT_swap_control ", ext, true},
    {"only the start of a longer name", "GLX_EXT_swap_control_tear GLX_OML_swap_method", ext, false},
    {"only the end of a longer name", "XGLX_EXT_swap_control GLX_OML_swap_method", ext, false},
    {"only the end of a longer name, last", "GLX_OML_swap_method GLX_NV_GLX_SGI_swap_control", sgi, false},
    {"only inside a longer name", "GLX_ARB_GLX_MESA_swap_control_x", mesa, false},
    {"the longer name first, then the name", "GLX_EXT_swap_control_tear GLX_EXT_swap_control", ext, true},
    {"a name ending in it first, then the name", "XGLX_MESA_swap_control GLX_MESA_swap_control", mesa, true},
    {"another of the three only", "GLX_EXT_swap_control GLX_SGI_swap_control", mesa, false},
    {"the Mesa name among the others", "GLX_EXT_swap_control GLX_MESA_swap_control GLX_SGI_swap_control", mesa, true},
    {"the SGI name last", "GLX_ARB_multisample GLX_SGI_swap_control", sgi, true},
    {"absent (llvmpipe under Xvfb)", "GLX_ARB_context_flush_control GLX_OML_swap_method", ext, false},
    {"an empty list", "", ext, false},
    {"no list at all", nullptr, ext, false},
};

TEST(SwapControl, AnExtensionIsFoundOnlyAsAWholeName) {
    for (const ExtensionCase& row : extensionCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hasExtension(row.list, row.extension), row.found);
    }
}

// Turns that take no time of their own are spread one period apart: n turns take n - 1 periods.
struct PaceCase {
    const char* name;
    int framesPerSecond;
    int turns;
    double atLeastSeconds, atMostSeconds;
};

const PaceCase paceCases[] = {
    {"60 a second", 60, 31, 0.5 - 0.002, 0.5 + 0.25},
    {"25 a second: waits longer than a sleep slice", 25, 11, 0.4 - 0.002, 0.4 + 0.25},
    {"no limit: no wait", 0, 200, 0, 0.05},
};

TEST(FramePacing, SpreadsTurnsOnePeriodApart) {
    for (const PaceCase& row : paceCases) {
        SCOPED_TRACE(row.name);
        setFrameLimit(row.framesPerSecond);
        const Clock::time_point start = Clock::now();
        for (int turn = 0; turn < row.turns; ++turn)
            waitForFrameSlot();
        const double took = secondsSince(start);
        EXPECT_GE(took, row.atLeastSeconds);
        EXPECT_LE(took, row.atMostSeconds);
    }
}

// A turn that is already late does not wait, and the late one does not make the next ones hurry:
// the period counts from the late turn.
TEST(FramePacing, ALateTurnGoesAtOnceAndTheNextWaitsAFullPeriod) {
    setFrameLimit(20);  // 50 ms
    waitForFrameSlot();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    Clock::time_point start = Clock::now();
    waitForFrameSlot();
    EXPECT_LT(secondsSince(start), 0.010) << "a late turn waited";
    start = Clock::now();
    waitForFrameSlot();
    EXPECT_GE(secondsSince(start), 0.045);
    EXPECT_LE(secondsSince(start), 0.050 + 0.1);
}

// The period belongs to a frame shown. A selection pass shows none, so the turn after it goes at
// once when nothing was shown since the last wait; a frame shown since (a replay's pick comes
// inside the turn, after the frame before) or nothing drawn at all (a window not shown) still waits.
struct PassCase {
    const char* name;
    std::vector<bool> swapped;  // the display passes since the last wait: a frame shown, or a pick
    bool waits;
};

const PassCase passCases[] = {
    {"a frame shown", {true}, true},
    {"a selection pass", {false}, false},
    {"a selection pass, then a frame shown", {false, true}, true},
    {"a frame shown, then a selection pass", {true, false}, true},
    {"nothing drawn", {}, true},
};

TEST(FramePacing, TheWaitBelongsToAFrameShown) {
    for (const PassCase& row : passCases) {
        SCOPED_TRACE(row.name);
        setFrameLimit(20);  // 50 ms
        waitForFrameSlot();
        for (bool swapped : row.swapped)
            noteDisplayPass(swapped);
        const Clock::time_point start = Clock::now();
        waitForFrameSlot();
        if (row.waits) {
            EXPECT_GE(secondsSince(start), 0.045);
            EXPECT_LE(secondsSince(start), 0.050 + 0.1);
        } else {
            EXPECT_LT(secondsSince(start), 0.010) << "the turn after a selection pass waited";
        }
    }
}

// The turn after a selection pass skips its wait once, and the frame that shows the pick keeps
// the slot the click took: the next wait ends one period after the slot before the pick. A wait's
// end is bounded from below by a moment taken before the first slot and from above by one taken
// after it, so that a test delayed between a wait and its reading of the clock still holds.
TEST(FramePacing, ASelectionPassKeepsTheSlots) {
    setFrameLimit(20);  // 50 ms
    const Clock::time_point beforeSlot = Clock::now();
    waitForFrameSlot();
    const Clock::time_point afterSlot = Clock::now();
    noteDisplayPass(false);
    waitForFrameSlot();
    EXPECT_LT(secondsSince(afterSlot), 0.010) << "the turn after a selection pass waited";
    noteDisplayPass(true);
    waitForFrameSlot();
    EXPECT_GE(secondsSince(beforeSlot), 0.045);
    EXPECT_LE(secondsSince(afterSlot), 0.050 + 0.1) << "the pick's frame took a slot of its own";
    noteDisplayPass(false);
    noteDisplayPass(false);
    waitForFrameSlot();
    waitForFrameSlot();
    EXPECT_GE(secondsSince(beforeSlot), 0.050 + 0.045) << "a second turn without a frame shown went at once too";
}

// A clock that went back far (here it reads 10 s before the previous turn's reading) leaves no
// deadline a period after that turn: the first turn after it waits one period, and the turns
// after it are one period apart again. At 1000 and 100 frames a second, shorter than a sleep slice.
struct BackCase {
    const char* name;
    int framesPerSecond;
    int turns;
};

const BackCase backCases[] = {
    {"1000 a second", 1000, 50},
    {"100 a second", 100, 50},
};

TEST(FramePacing, AfterAClockThatWentBackTheTurnsKeepThePace) {
    for (const BackCase& row : backCases) {
        SCOPED_TRACE(row.name);
        setFrameLimit(row.framesPerSecond);
        timespec now;
        __real_clock_gettime(CLOCK_MONOTONIC, &now);
        timespec later = now;
        later.tv_sec += 10;
        scriptClock(CLOCK_MONOTONIC, {later});
        waitForFrameSlot();  // the first turn: its slot is that later reading
        stopScriptingClock();
        const Clock::time_point start = Clock::now();
        for (int turn = 0; turn < row.turns; ++turn)
            waitForFrameSlot();
        const double periods = static_cast<double>(row.turns) / row.framesPerSecond;
        EXPECT_GE(secondsSince(start), periods - 0.002);
        EXPECT_LE(secondsSince(start), periods + 0.25) << "the turns were held back to a deadline left ahead";
    }
}

// A new limit starts afresh: the first turn under it does not wait.
TEST(FramePacing, ANewLimitStartsWithoutAWait) {
    setFrameLimit(2);
    waitForFrameSlot();
    setFrameLimit(2);
    const Clock::time_point start = Clock::now();
    waitForFrameSlot();
    EXPECT_LT(secondsSince(start), 0.010);
}

// Should the monotonic clock ever stand still, the wait still ends: it sleeps at most one period
// in all. In a child, so that a wait that never ends is cut off and reported.
TEST(FramePacing, AClockThatStandsStillCannotHoldTheGame) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setFrameLimit(20);
        timespec now;
        __real_clock_gettime(CLOCK_MONOTONIC, &now);
        scriptClock(CLOCK_MONOTONIC, {now});
        timespec first, second;
        clock_gettime(CLOCK_MONOTONIC, &first);
        clock_gettime(CLOCK_MONOTONIC, &second);
        if (first.tv_sec != second.tv_sec || first.tv_nsec != second.tv_nsec)
            _exit(2);  // the clock was not held: the test would prove nothing
        for (int turn = 0; turn < 10; ++turn)
            waitForFrameSlot();
        _exit(0);
    }
    const Clock::time_point start = Clock::now();
    int status = -1;
    while (waitpid(child, &status, WNOHANG) == 0 && secondsSince(start) < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool ended = secondsSince(start) < 5;
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "ten turns under a clock that stood still were still waiting after 5 s";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
