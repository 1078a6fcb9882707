// A replay's pace, measured on the real game under Xvfb: a replay at speed S takes its recording's
// time divided by S, whatever the frame limit, and whatever pace the recording was made at. The
// figures are printed; the bounds leave room for a loaded machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/program_run.h"
#include "support/scripted_play.h"
#include "support/session_script.h"

namespace {

// About ten seconds of play at the given frames a second: turns whose clock steps by the frame
// time, rounded so that the whole stays on pace.
SessionScript steadySession(int framesPerSecond) {
    const int turns = 10 * framesPerSecond;
    SessionScript script = startScript(7, scriptStartMs);
    for (int turn = 1; turn <= turns; ++turn) {
        const long long at = scriptStartMs + 1000LL * turn / framesPerSecond;
        playTurns(script, 1, static_cast<int>(at - script.wallMs));
    }
    return script;
}

struct PaceCase {
    const char* what;
    int recordedFps;
    const char* speed;
    double speedValue;
    std::vector<std::string> more;  // further options
    double slack;                   // the longest it may take, as a multiple of the recorded time over S
};

const PaceCase paceCases[] = {
    {"60 frames a second at speed 1", 60, "1", 1, {}, 1.02},
    {"60 frames a second at speed 1, --max-fps 20", 60, "1", 1, {"--max-fps", "20"}, 1.02},
    {"120 frames a second at speed 1", 120, "1", 1, {}, 1.3},
    {"60 frames a second at speed 4", 60, "4", 4, {}, 1.6},
    {"60 frames a second at speed 0.5", 60, "0.5", 0.5, {}, 1.02},
};

// Start-up before the first clock reading, the exit, and a few frames: beside the pace itself.
const double fixedSlackSeconds = 0.25;

// Seconds that the replay of the recording takes at the speed, with the further options.
double replaySeconds(const std::string& path, const char* speed, const std::vector<std::string>& more) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), {"--replay", path, "--replay-speed", speed});
    command.words.insert(command.words.end(), more.begin(), more.end());
    const Clock::time_point start = Clock::now();
    const ProgramRun run = runProgram(command.words, command.workingDir);
    EXPECT_EQ(run.status, 0) << run.errors;
    return secondsSince(start);
}

TEST(ReplayPace, IsTheRecordedTimeOverTheSpeed) {
    for (const PaceCase& row : paceCases) {
        SCOPED_TRACE(row.what);
        const SessionScript script = steadySession(row.recordedFps);
        const std::string path = writeScript(script, "pace");
        const double recorded = (script.wallMs - scriptStartMs) / 1000.0;
        const double due = recorded / row.speedValue;
        // Faster than recorded, the replay cannot beat drawing every frame as fast as the machine can
        // (about 4.4 s for the 600 frames at speed 4 on two cores): the pace is judged above that.
        const double fastest = row.speedValue > 1 ? replaySeconds(path, "max", {}) : 0;
        const double taken = replaySeconds(path, row.speed, row.more);
        std::printf("%-45s recorded %.2f s, due %.2f s, taken %.2f s (%.1f %% of due; at max speed %.2f s)\n",
                    row.what, recorded, due, taken, 100 * taken / due, fastest);
        EXPECT_GE(taken, 0.98 * due);
        EXPECT_LE(taken, row.slack * (due > fastest ? due : fastest) + fixedSlackSeconds);
        std::remove(path.c_str());
    }
}

}  // namespace
