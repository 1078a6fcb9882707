// A replay's arithmetic on the clock readings a recording may hold, anywhere in the 64-bit range:
// each recording replayed in a child of the test process, started as the game starts (its session,
// window, callbacks and loop), so that the sanitizer build runs every span worked out from the
// readings under UBSan; and the turn counters at the end of their range.
#include <gtest/gtest.h>
#include <GL/freeglut.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <regex>
#include <string>

#include "app/callbacks.h"
#include "app/frame_pacing.h"
#include "app/process_guard.h"
#include "assets/textures.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "input/pointer.h"
#include "loop/turn.h"
#include "session/recording.h"
#include "session/replay.h"
#include "session/session.h"
#include "session/session_state.h"
#include "support/files.h"
#include "support/gl_window.h"
#include "support/stepped_session.h"

#ifndef QUENDRA_TEXTURE_DIR
#error "QUENDRA_TEXTURE_DIR must name the built texture folder"
#endif

namespace {

// [SECTION] The turn counters

// The recorder's and the replay's turns, which the format writes as 32-bit: each stops at the end
// of the int range instead of overflowing (the game's own frame count is 64-bit). Put back
// afterwards, before any replay is forked.
TEST(TurnCounters, StopAtTheEndOfTheirRange) {
    sessionState.writer.turn = INT_MAX - 1;
    recordTurnBegin();
    recordTurnBegin();
    EXPECT_EQ(sessionState.writer.turn, INT_MAX);
    sessionState.player.turn = INT_MAX - 1;
    replayTurnBegin();
    replayTurnBegin();
    EXPECT_EQ(sessionState.player.turn, INT_MAX);
    sessionState.writer.turn = 0;
    sessionState.player.turn = 0;
}

// [SECTION] Replays of extreme readings

// In the child: the start-up of app/main.cpp for a replay at `speed` (0 for max) with the default
// frame limit, then the toolkit's loop; the replay's end ends the process with its status.
[[noreturn]] void replayAsTheGameDoes(const std::string& path, double speed) {
    guardProcess();
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    startSession(nullptr, path.c_str(), speed == 0);
    connectSession(false, speed == 0);
    setPointerLive(false);
    std::printf("Started\n");
    seedRandom(session().seed(static_cast<unsigned int>(std::time(nullptr))));
    startClock();
    if (speed > 0)
        paceByRecording(speed);
    openTestWindow();  // the game's window and its fixed GL state
    requestSwapInterval();
    setFrameLimit(frameLimit(-1, true));
    registerCallbacks();
    loadTextures();
    enterWaitingState();
    game.mouseLook = 0;
    std::printf("%s Works\n", textureFiles[0]);
    session().begins();
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutMainLoop();
    endGame(0);
}

struct ChildRun {
    int status = -1;  // exit status; 128 + signal when killed; -1 when it did not end in time
    std::string output, errors;
};

// The child's standard output and error go to files in `folder`.
ChildRun replayInChild(const ScratchFolder& folder, const std::string& path, double speed, int timeoutMs) {
    const std::string outFile = folder.file("out"), errFile = folder.file("err");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(QUENDRA_TEXTURE_DIR) != 0)
            _exit(126);
        replayAsTheGameDoes(path, speed);
    }
    ChildRun run;
    if (child < 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeoutMs))
        usleep(10000);
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.output = readFile(outFile);
    run.errors = readFile(errFile);
    return run;
}

const std::regex frameReport("quendra-burger: replay at max speed: [^\n]*\n");

// Readings at the ends of the range and across it, before turn 3 and from it on.
struct ExtremeCase {
    const char* what;
    long long before, after;
    const char* step;  // the step as a paced replay's one line gives it; null when no wait is cut
};

const ExtremeCase extremeCases[] = {
    {"the first second to the last", LLONG_MIN, LLONG_MAX, "18446744073709551615.250"},
    {"the last second to the first", LLONG_MAX, LLONG_MIN, nullptr},
    {"the last second throughout", LLONG_MAX, LLONG_MAX, nullptr},
    {"the first second throughout", LLONG_MIN, LLONG_MIN, nullptr},
    {"-1 to the last second", -1, LLONG_MAX, "9223372036854775808.250"},
    {"the first second to 0", LLONG_MIN, 0, "9223372036854775808.250"},
    {"one second before the last", LLONG_MAX - 1, LLONG_MAX, "1.250"},
    {"some 40,000 years on", 1000, 1262304001000LL, "1262304000000.250"},
};

struct SpeedCase {
    const char* option;
    double speed;  // 0 for max
};

const SpeedCase speeds[] = {{"max", 0}, {"1", 1}, {"4", 4}, {"1000", 1000}};

TEST(ExtremeReadings, ReplayWithoutOverflowAtEverySpeedAndGiveTheRulesTheirReadings) {
    // On the test's stack: a child's exit runs the static destructors, and would take a static folder with it.
    const ScratchFolder folder("quendra-spans");
    const std::string path = folder.file("extreme.rec");
    for (const ExtremeCase& row : extremeCases) {
        ASSERT_TRUE(writeFile(path, steppedRecording(row.before, row.after)));
        for (const SpeedCase& speed : speeds) {
            SCOPED_TRACE(std::string(row.what) + ", speed " + speed.option);
            // 0.8 s of recorded time besides the step, which waits a second at most: at speed 1
            // under 2 s, and the rest start-up, on a loaded machine and in the sanitizer build.
            const ChildRun run = replayInChild(folder, path, speed.speed, 60000);
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_EQ(run.output, steppedConsole(row.before, row.after));
            if (speed.speed == 0)
                EXPECT_TRUE(std::regex_match(run.errors, frameReport)) << run.errors;
            else
                EXPECT_EQ(run.errors, row.step == nullptr ? "" : steppedCutLine(path, row.step));
        }
    }
}

}  // namespace
