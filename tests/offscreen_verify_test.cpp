// --verify FILE: every stored session verified with no display prints its stored console output
// and ends with the line on what was verified; a recording edited or cut gives what the windowed
// replay gives, line for line and status for status; no EGL gives one line and status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

#ifndef QUENDRA_RECORDINGS_DIR
#error "QUENDRA_RECORDINGS_DIR must name the folder of the stored sessions"
#endif

namespace {

const std::string game = QUENDRA_GAME_PATH;
const std::string images = QUENDRA_TEXTURE_DIR;

std::string stored(const std::string& name) {
    return std::string(QUENDRA_RECORDINGS_DIR) + "/" + name;
}

// --verify with no display and llvmpipe on one thread, as a maintainer's script would run it.
ProgramRun verify(const std::string& recording, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> unset = {"DISPLAY", "LP_NUM_THREADS=0"};
    unset.insert(unset.end(), environment.begin(), environment.end());
    return runProgram({game, "--images", images, "--verify", recording}, "/", unset);
}

// The windowed replay at its recorded pace, in the test's X server.
ProgramRun replayInWindow(const std::string& recording) {
    return runProgram({game, "--images", images, "--replay", recording}, "/");
}

// What a recording says of itself, read here from its lines: the end turn, and the recorded
// time from its first clock reading to the end turn's first one, in milliseconds.
struct RecordedPlay {
    int endTurn = -1;
    long long playMs = 0;
};

RecordedPlay readPlay(const std::string& text) {
    RecordedPlay play;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    long long firstMs = 0, endMs = -1;
    std::vector<std::pair<int, long long>> readings;
    while (std::getline(lines, line)) {
        int turn = 0;
        long long seconds = 0;
        int ms = 0;
        if (std::sscanf(line.c_str(), "clock %d %lld %d", &turn, &seconds, &ms) == 3) {
            if (first)
                firstMs = seconds * 1000 + ms;
            first = false;
            readings.push_back({turn, seconds * 1000 + ms});
        }
        std::sscanf(line.c_str(), "end %d", &play.endTurn);
    }
    for (const auto& reading : readings)
        if (reading.first == play.endTurn && endMs < 0)
            endMs = reading.second;
    play.playMs = endMs - firstMs;
    return play;
}

// "M:SS.t", rounded to the tenth.
std::string playText(long long ms) {
    const long long tenths = (ms + 50) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

// Standard error without its last line, and that last line.
void splitLastLine(const std::string& errors, std::string& before, std::string& last) {
    const size_t end = errors.size() > 0 ? errors.rfind('\n', errors.size() - 2) : std::string::npos;
    before = end == std::string::npos ? "" : errors.substr(0, end + 1);
    last = end == std::string::npos ? errors : errors.substr(end + 1);
}

// [SECTION] the stored sessions

class StoredVerifyTest : public testing::TestWithParam<const char*> {};

TEST_P(StoredVerifyTest, PrintsTheStoredOutputAndWhatWasVerified) {
    const std::string name = GetParam();
    const RecordedPlay play = readPlay(readFile(stored(name + ".rec")));
    ASSERT_GT(play.endTurn, 0);
    const ProgramRun run = verify(stored(name + ".rec"));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, readFile(stored(name + ".out")));
    std::string before, last;
    splitLastLine(run.errors, before, last);
    const std::regex verified("quendra-burger: verified " + std::to_string(play.endTurn) + " turns, " +
                              playText(play.playMs) + " of recorded play, final score [0-9]+, level [0-9]+\n");
    EXPECT_TRUE(std::regex_match(last, verified)) << last;
}

INSTANTIATE_TEST_SUITE_P(Recordings, StoredVerifyTest,
                         testing::Values("served-order", "waste-to-game-over", "mouse-look", "drags",
                                         "statistics-and-restart", "wall-clock-session"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// [SECTION] the same as the windowed replay

// A recording made from a stored one, and what its replay must end with.
struct ChangedCase {
    const char* name;
    const char* source;                               // the stored recording

    std::string (*change)(const std::string& text);  // the stored recording's text, changed
    int status;
    const char* mention;  // a part of standard error that says why
};

// Every clock reading from turn 700 on 5 s later, as if the game had stalled there: a format 1
// recording, with no state check to differ.
std::string stalled(const std::string& text) {
    std::istringstream lines(text);
    std::string line, changed;
    while (std::getline(lines, line)) {
        int turn = 0, ms = 0;
        long long seconds = 0;
        if (std::sscanf(line.c_str(), "clock %d %lld %d", &turn, &seconds, &ms) == 3 && turn >= 700)
            line = "clock " + std::to_string(turn) + " " + std::to_string(seconds + 5) + " " + std::to_string(ms);
        changed += line + "\n";
    }
    return changed;
}

// The first pick line's name made 99, a name no item has.
std::string editedPick(const std::string& text) {
    return std::regex_replace(text, std::regex("\npick ([0-9]+) [-0-9]+\n"), "\npick $1 99\n",
                              std::regex_constants::format_first_only);
}

// The first 20,000 bytes: no end line, and its last line cut in the middle.
std::string cut(const std::string& text) {
    return text.substr(0, 20000);
}

class ChangedVerifyTest : public testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedVerifyTest, SameOutputErrorsAndStatusAsTheWindowedReplay) {
    const ChangedCase& row = GetParam();
    const std::string source = row.source;
    ScratchFolder folder("verify-changed");
    const std::string recording = folder.file("changed.rec");
    ASSERT_TRUE(writeFile(recording, row.change(readFile(stored(source)))));
    const ProgramRun offscreen = verify(recording);
    const ProgramRun window = replayInWindow(recording);
    EXPECT_EQ(offscreen.status, row.status) << offscreen.errors;
    EXPECT_EQ(window.status, row.status) << window.errors;
    EXPECT_EQ(offscreen.output, window.output);
    std::string before, last;
    splitLastLine(offscreen.errors, before, last);
    EXPECT_EQ(before, window.errors);
    EXPECT_NE(window.errors.find(row.mention), std::string::npos) << window.errors;
    EXPECT_EQ(last.rfind("quendra-burger: verified ", 0), 0u) << last;
}

INSTANTIATE_TEST_SUITE_P(Recordings, ChangedVerifyTest, testing::Values(
    // served-order's first pick, at turn 158, chose name 3: worked out again it still does.
    ChangedCase{"EditedPickDiverges", "served-order.rec", editedPick, 3,
                "diverged at turn 158: the pick gave name 3, the recording has name 99 at turn 158"},
    ChangedCase{"CutFileEndsAtItsLastCompleteTurn", "served-order.rec", cut, 4,
                "the last complete one: the recording has no end line"},
    ChangedCase{"ClockStepCutSaidAsInTheWindow", "drags.rec", stalled, 0,
                "the recording's clock steps 5.0"}),
    [](const testing::TestParamInfo<ChangedCase>& info) { return std::string(info.param.name); });

// [SECTION] no EGL

TEST(VerifyWithoutEgl, OneLineAndStatusTwo) {
    const ProgramRun run = verify(stored("drags.rec"), {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl-vendor.json"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors,
              "quendra-burger: no offscreen GL context: the platform is not offered (EGL's surfaceless platform, "
              "from Mesa's libegl-mesa0)\n");
}

}  // namespace
