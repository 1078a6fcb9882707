// --replay FILE --export OUT as a player runs it, with no display: a .webm and a .gif measured by
// ffprobe against the frames the recording's clock lines call for; ffmpeg missing or killed mid-way,
// SIGTERM during an export, a recording that diverges or was cut short. Nothing partial is left,
// an old OUT stays as it was until an export is whole, and standard error holds one closing line
// when it is not a terminal.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"
#include "support/stepped_session.h"

namespace {

const std::string gameProgram = QUENDRA_GAME_PATH;
const std::string images = QUENDRA_TEXTURE_DIR;

std::string stored(const std::string& name) {
    return std::string(QUENDRA_RECORDINGS_DIR) + "/" + name;
}

// Each turn's first clock reading in milliseconds from the recording's first, turn 0 the start,
// up to the end turn (the end line's, or the one given for a recording without it).
std::vector<long long> turnTimes(const std::string& text, int endTurn = -1) {
    std::vector<long long> ms;
    std::istringstream lines(text);
    std::string line;
    long long firstMs = -1;
    while (std::getline(lines, line)) {
        int turn = 0, milliseconds = 0;
        long long seconds = 0;
        if (std::sscanf(line.c_str(), "clock %d %lld %d", &turn, &seconds, &milliseconds) == 3) {
            const long long at = seconds * 1000 + milliseconds;
            if (firstMs < 0)
                firstMs = at;
            if (turn == static_cast<int>(ms.size()))
                ms.push_back(at - firstMs);
        }
        if (endTurn < 0)
            std::sscanf(line.c_str(), "end %d", &endTurn);
    }
    ms.resize(static_cast<size_t>(endTurn) + 1);
    return ms;
}

// Frames 0, 1, ... up to the last at or before the end turn's time.
long framesFor(const std::vector<long long>& ms, int fps) {
    return ms.back() * fps / 1000 + 1;
}

std::vector<std::string> exportCommand(const std::string& recording, const std::string& out,
                                       const std::vector<std::string>& more = {}) {
    std::vector<std::string> command = {gameProgram, "--images", images, "--replay", recording, "--export", out};
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

// The one line an export ends with on a pipe: frames, size, where, what it came to, how long.
std::string closingLine(long frames, const std::string& size, const std::string& out) {
    return "quendra-burger: exported " + std::to_string(frames) + " frames of " + size + " to '" + out +
           "': [0-9.]+ [kMG]?B in [0-9.]+ s\n";
}

std::string probe(const std::string& file, const std::string& entries) {
    std::string output;
    runCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries " + entries +
                   " -of default=noprint_wrappers=1:nokey=1 '" + file + "'",
               output);
    return output;
}

// [SECTION] videos measured

struct VideoCase {
    const char* name;
    const char* ending;
    std::vector<std::string> options;
    int width, height, fps;
};

class ExportVideoTest : public testing::TestWithParam<VideoCase> {};

TEST_P(ExportVideoTest, FramesSizeAndDurationAsRecorded) {
    const VideoCase& row = GetParam();
    const std::string recording = stored("wall-clock-session.rec");
    const long frames = framesFor(turnTimes(readFile(recording)), row.fps);
    ScratchFolder folder("export-video");
    const std::string out = folder.file(std::string("game") + row.ending);
    const ProgramRun run = runProgram(exportCommand(recording, out, row.options), "/", {"DISPLAY"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, readFile(stored("wall-clock-session.out")));
    const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
    EXPECT_TRUE(std::regex_match(run.errors, std::regex(closingLine(frames, size, out)))) << run.errors;
    EXPECT_FALSE(exists(out + ".part"));
    EXPECT_EQ(probe(out, "stream=width,height"), std::to_string(row.width) + "\n" + std::to_string(row.height) + "\n");
    EXPECT_EQ(probe(out, "stream=nb_read_frames"), std::to_string(frames) + "\n");
    const double duration = std::atof(probe(out, "format=duration").c_str());
    EXPECT_NEAR(duration, static_cast<double>(frames) / row.fps, 0.051);
}

INSTANTIATE_TEST_SUITE_P(Videos, ExportVideoTest, testing::Values(
    // The recording's window was 500 x 500 at its start; 30 frames a second by default.
    VideoCase{"WebmAtTheRecordedSize", ".webm", {}, 500, 500, 30},
    VideoCase{"GifAtItsOwnSizeAndRate", ".gif", {"--export-size", "200x150", "--export-fps", "10"}, 200, 150, 10}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

// [SECTION] faults of the encoder

// An ffmpeg that writes a little of its output, says why on standard error, reads 2 MB of frames
// and is killed: mid-way for the game, with a partial file to remove.
const char killedEncoder[] =
    "#!/bin/sh\n"
    "for a; do last=$a; done\n"
    "echo partial > \"$last\"\n"
    "echo 'encoder: killed mid-way' >&2\n"
    "head -c 2000000 >/dev/null\n"
    "kill -KILL $$\n";

TEST(ExportFaults, FfmpegMissingFromPathBeforeAnyWork) {
    ScratchFolder folder("export-missing");
    const std::string out = folder.file("game.webm");
    const ProgramRun run = runProgram(exportCommand(stored("drags.rec"), out), "/", {"DISPLAY", "PATH=/nonexistent"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "quendra-burger: cannot export to '" + out +
                              "': the program ffmpeg is not on PATH (Debian package ffmpeg)\n");
    EXPECT_FALSE(exists(out));
}

TEST(ExportFaults, FfmpegKilledMidWayLeavesTheOldOutput) {
    ScratchFolder folder("export-killed");
    ASSERT_TRUE(writeFile(folder.file("ffmpeg"), killedEncoder));
    chmod(folder.file("ffmpeg").c_str(), 0755);
    const std::string out = folder.file("game.webm");
    ASSERT_TRUE(writeFile(out, "the old video"));
    const std::string path = "PATH=" + folder.path() + ":/usr/bin:/bin";
    const ProgramRun run = runProgram(exportCommand(stored("drags.rec"), out), "/", {"DISPLAY", path});
    EXPECT_EQ(run.status, 6);
    EXPECT_EQ(run.errors, "quendra-burger: export to '" + out +
                              "' failed: ffmpeg was ended by signal 9 (Killed): encoder: killed mid-way\n");
    EXPECT_EQ(readFile(out), "the old video");
    EXPECT_FALSE(exists(out + ".part"));
}

TEST(ExportFaults, AWindowMinimisedAtTheStartGivesNoDefaultSize) {
    ScratchFolder folder("export-minimised");
    const std::string recording = folder.file("minimised.rec");
    const std::string text = readFile(stored("wall-clock-session.rec"));
    ASSERT_NE(text.find("\nwindow 0 500 500\n"), std::string::npos);
    ASSERT_TRUE(writeFile(recording, std::regex_replace(text, std::regex("\nwindow 0 500 500\n"), "\nwindow 0 0 0\n")));
    const std::string out = folder.file("game.webm");
    const ProgramRun run = runProgram(exportCommand(recording, out), "/", {"DISPLAY"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "quendra-burger: cannot export at the size the recording's window had at its start, 0x0: "
                          "give --export-size WxH, 1 to 8192 a side\n");
    EXPECT_FALSE(exists(out));
}

// [SECTION] SIGTERM and SIGINT

// The game started in a child of the test, its pid kept.
pid_t startGame(const std::vector<std::string>& command) {
    const pid_t pid = fork();
    if (pid == 0)
        execProgram(command, "/", {"DISPLAY"});
    return pid;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct SignalCase {
    const char* name;
    const char* out;    // in the scratch folder
    bool video;         // OUT.part, else a folder OUT.part-XXXXXX
    int signal;
};

class ExportSignalTest : public testing::TestWithParam<SignalCase> {};

// Something partial is there, then the signal: status 128 + its number, nothing partial left, the
// old OUT as it was.
TEST_P(ExportSignalTest, TheSignalRemovesThePartialOutput) {
    const SignalCase& row = GetParam();
    ScratchFolder folder("export-sigterm");
    const std::string out = folder.file(row.out);
    if (row.video) {
        ASSERT_TRUE(writeFile(out, "the old video"));
    }
    const pid_t game = startGame(exportCommand(stored("waste-to-game-over.rec"), out));
    ASSERT_GT(game, 0);
    const bool started = waitFor([&] {
        if (row.video)
            return exists(out + ".part");
        const std::vector<std::string> pictures = pathsEndingIn(folder.path(), "");
        for (const std::string& path : pictures)
            if (path.find(".part-") != std::string::npos && !pathsEndingIn(path, ".png").empty())
                return true;
        return false;
    }, 60000);
    kill(game, row.signal);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(started) << "the export never began its output";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + row.signal);
    std::vector<std::string> left;
    for (const std::string& path : pathsEndingIn(folder.path(), ""))
        if (path.find(".part") != std::string::npos)
            left.push_back(path);
    EXPECT_TRUE(left.empty()) << left.front();
    if (row.video)
        EXPECT_EQ(readFile(out), "the old video");
    else
        EXPECT_FALSE(exists(out));
}

INSTANTIATE_TEST_SUITE_P(Outputs, ExportSignalTest, testing::Values(
    SignalCase{"SigtermDuringAVideo", "game.webm", true, SIGTERM},
    SignalCase{"SigtermDuringPictures", "frames", false, SIGTERM},
    SignalCase{"SigintDuringAVideo", "game.mp4", true, SIGINT}),
    [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// [SECTION] recordings that stop early

// served-order's first pick made 99: it diverges in the input after turn 158, so the frames end
// with the last that shows turn 158.
std::string editedPick(const std::string& text) {
    return std::regex_replace(text, std::regex("\npick ([0-9]+) [-0-9]+\n"), "\npick $1 99\n",
                              std::regex_constants::format_first_only);
}

TEST(ExportStopsEarly, ADivergedRecordingIsExportedToItsLastGoodTurnAndKept) {
    ScratchFolder folder("export-diverged");
    const std::string recording = folder.file("edited.rec");
    ASSERT_TRUE(writeFile(recording, editedPick(readFile(stored("served-order.rec")))));
    const std::string out = folder.file("frames");
    const ProgramRun run = runProgram(exportCommand(recording, out), "/", {"DISPLAY"});
    EXPECT_EQ(run.status, 3);
    // Every frame before turn 159's time shows turn 158 or an earlier one: k * 1000 < t159 * 30.
    const std::vector<long long> ms = turnTimes(readFile(recording));
    const long frames = (ms[159] * 30 - 1) / 1000 + 1;
    EXPECT_EQ(static_cast<long>(pathsEndingIn(out, ".png").size()), frames);
    EXPECT_NE(run.errors.find("diverged at turn 158"), std::string::npos) << run.errors;
}

TEST(ExportStopsEarly, ACutRecordingIsExportedToItsLastCompleteTurnAndKept) {
    ScratchFolder folder("export-cut");
    const std::string recording = folder.file("cut.rec");
    ASSERT_TRUE(writeFile(recording, readFile(stored("served-order.rec")).substr(0, 20000)));
    const std::string out = folder.file("game.gif");
    const ProgramRun run = runProgram(exportCommand(recording, out, {"--export-size", "100x100", "--export-fps", "10"}),
                                      "/", {"DISPLAY"});
    EXPECT_EQ(run.status, 4);
    std::smatch end;
    ASSERT_TRUE(std::regex_search(run.errors, end, std::regex("ends at turn ([0-9]+), the last complete one")))
        << run.errors;
    const long frames = framesFor(turnTimes(readFile(recording), std::stoi(end[1])), 10);
    EXPECT_EQ(probe(out, "stream=nb_read_frames"), std::to_string(frames) + "\n");
}

// A clock step of any size in the recording: the video shows it as the replay waits it, a second
// at most, so the export ends. The stepped recording's turns come at .040 and .050, then after the
// step at 1.050 and 1.550: at 10 frames a second, frames 0 to 15.
struct StepCase {
    const char* name;
    long long before, after;
};

class ExportOfAClockStep : public testing::TestWithParam<StepCase> {};

TEST_P(ExportOfAClockStep, ShowsTheStepAsASecond) {
    const StepCase& row = GetParam();
    ScratchFolder folder("export-step");
    const std::string recording = folder.file("stepped.rec");
    ASSERT_TRUE(writeFile(recording, steppedRecording(row.before, row.after)));
    const std::string out = folder.file("frames");
    const ProgramRun run = runProgram(exportCommand(recording, out, {"--export-fps", "10"}), "/", {"DISPLAY"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(pathsEndingIn(out, ".png").size(), 16u) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Steps, ExportOfAClockStep, testing::Values(
    StepCase{"ThirtySeconds", 100, 130},
    StepCase{"FortyThousandYears", 100, 100 + 40000LL * 365 * 24 * 3600},
    StepCase{"AcrossTheWholeRange", LLONG_MIN, LLONG_MAX}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
