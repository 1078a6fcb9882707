// Replays that hold whatever happens around them, with the real game under Xvfb: a window that is
// unmapped or resized, a recording ended by a signal, signals while start-up waits on a file, a
// misstep found within a second of its cause, the player's pointer left alone, and files far larger
// than any recording.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/session_script.h"

namespace {

// The test's files, in one scratch folder that goes with everything in it at the end.
std::string scratchPath(const std::string& name) {
    static const ScratchFolder folder("quendra-robust");
    return folder.file(name);
}

GameCommand gameWith(const std::vector<std::string>& arguments) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), arguments.begin(), arguments.end());
    command.captureErrors = true;
    return command;
}

bool xdotool(const GameProcess& game, std::vector<std::string> arguments) {
    for (std::string& word : arguments)
        if (word == "WINDOW")
            word = game.windowId;
    return runXdotool(arguments);
}

// Plays until the recording holds the check of the given turn: a wait measured in the game's turns.
bool playUntilTurn(const std::string& recording, int turn) {
    return fileGetsLine(recording, "check " + std::to_string(turn) + " [0-9]+", 30000);
}

// [SECTION] The window: unmapped, resized

// A session recorded in a window resized to 300 x 400, with a palette tile clicked where the resized
// window shows it; then replayed in a window that is unmapped, or resized again, while it plays.
struct WindowCase {
    const char* what;
    std::vector<std::string> duringReplay;  // xdotool, WINDOW for the replay's window
};

const WindowCase windowCases[] = {
    {"unmapped", {"windowunmap", "--sync", "WINDOW"}},
    {"resized", {"windowsize", "--sync", "WINDOW", "420", "260"}},
};

// The session is recorded once, for both rows.
class ReplayWindow : public testing::TestWithParam<WindowCase> {
protected:
    static void SetUpTestSuite() {
        GameProcess recorder;
        recordResizedSession(recorder);
        live = consoleText(recorder);
        stopGame(recorder);
    }
    static void TearDownTestSuite() { unlink(path.c_str()); }

    static void recordResizedSession(GameProcess& recorder) {
        ASSERT_TRUE(startProgram(recorder, gameWith({"--record", path, "--max-fps", "0"})));
        ASSERT_TRUE(waitForLine(recorder, "text-0.ppm Works"));
        ASSERT_TRUE(xdotool(recorder, {"windowsize", "--sync", "WINDOW", "300", "400"}));
        ASSERT_TRUE(fileGetsLine(path, "window [0-9]+ 300 400"));
        ASSERT_TRUE(playUntilTurn(path, 150));  // late enough that the replay's window is dealt with first
        // The first tile's centre (184.7, 389.8 in 500 x 500), where the 300 x 400 window shows it.
        ASSERT_TRUE(xdotool(recorder, {"mousemove", "--window", "WINDOW", "111", "312", "click", "1"}));
        std::string line;
        ASSERT_TRUE(nextLine(recorder, line));
        ASSERT_EQ(line.rfind("Name of hit texture: ", 0), 0u) << line;
        ASSERT_TRUE(pressEscape(recorder));
        ASSERT_EQ(waitForExit(recorder), 0);
    }

    void TearDown() override { stopGame(player); }
    static std::string path, live;
    GameProcess player;
};

std::string ReplayWindow::path = scratchPath("window.rec");
std::string ReplayWindow::live;

TEST_P(ReplayWindow, PicksTheSameWhetherSeenOrNotAndWhateverItsSize) {
    ASSERT_NE(live, "") << "the session was not recorded";
    ASSERT_TRUE(startProgram(player, gameWith({"--replay", path})));
    ASSERT_TRUE(xdotool(player, GetParam().duringReplay));
    EXPECT_EQ(waitForExit(player, 60000), 0);
    pumpErrors(player, 100);
    EXPECT_EQ(consoleText(player), live);
    EXPECT_EQ(divergenceLines(player.errors), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayWindow, testing::ValuesIn(windowCases),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.what); });

// [SECTION] Signals

// A recording ended by a signal replays to the same output, with no false divergence.
TEST(SignalledRecording, ReplaysWithoutDivergence) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const std::string path = scratchPath("signalled.rec");
        GameProcess recorder;
        ASSERT_TRUE(startProgram(recorder, gameWith({"--record", path, "--max-fps", "0"})));
        ASSERT_TRUE(sendKey(recorder, "o"));
        ASSERT_TRUE(waitForLine(recorder, "Spawn delay time to next burger 2000"));
        ASSERT_TRUE(playUntilTurn(path, 20));
        ASSERT_EQ(kill(recorder.pid, signalNumber), 0);
        ASSERT_EQ(waitForExit(recorder), 128 + signalNumber);
        const std::string live = consoleText(recorder);
        stopGame(recorder);

        const ProgramRun replay = replayToEnd(path);
        EXPECT_EQ(replay.status, 0) << replay.errors;
        EXPECT_EQ(replay.output, live);
        EXPECT_EQ(divergenceLines(replay.errors), std::vector<std::string>());
        unlink(path.c_str());
    }
}

// The system call a process is blocked in (from /proc), -1 when it runs or is gone.
long blockedSyscall(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string first;
    if (!(in >> first) || first == "running")
        return -1;
    return std::strtol(first.c_str(), nullptr, 10);
}

// Start-up waits on a file: a FIFO nobody opens (to replay or to record), a FIFO that sends its
// header and then nothing (a slow load); and a replay waiting out an hour's gap in its recording.
// Each signal that ends live play ends every one of them, with its status.
struct WaitCase {
    const char* what;
    const char* option;
    long syscall;          // what the game is blocked in: openat 257, read 0; -1 for the replay's own wait
    const char* written;   // what the test's end of the FIFO writes, or the recording's text
    int signalNumber;
};

const char* const hourGap =
    "quendra-burger-recording 1\ngame 0.1\nseed 7\nclock 0 1000 0\nclock 1 1000 20\nclock 1 1000 20\n"
    "clock 2 4600 20\nclock 2 4600 20\nend 2\n";

const WaitCase waitCases[] = {
    {"a replay FIFO nobody writes", "--replay", 257, nullptr, SIGTERM},
    {"a record FIFO nobody reads", "--record", 257, nullptr, SIGHUP},
    {"a replay FIFO that stalls after its header", "--replay", 0, "quendra-burger-recording 1\ngame 0.1\nseed 7\n",
     SIGINT},
    {"an hour's gap in a replay", "--replay", -1, hourGap, SIGTERM},
};

TEST(SignalDuringAWait, EndsTheGameWithItsStatus) {
    for (const WaitCase& row : waitCases) {
        SCOPED_TRACE(row.what);
        const std::string path = scratchPath("wait");
        GameProcess game;
        int fifoEnd = -1;
        if (row.syscall >= 0) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            ASSERT_TRUE(launchProgram(game, gameWith({row.option, path})));
            if (row.written != nullptr) {
                fifoEnd = open(path.c_str(), O_WRONLY);
                ASSERT_GE(fifoEnd, 0);
                ASSERT_EQ(write(fifoEnd, row.written, strlen(row.written)), static_cast<ssize_t>(strlen(row.written)));
            }
            const Clock::time_point start = Clock::now();
            while (blockedSyscall(game.pid) != row.syscall && msSince(start) < 20000)
                usleep(10000);
            ASSERT_EQ(blockedSyscall(game.pid), row.syscall) << "the game is not waiting on the file";
        } else {
            writeFile(path, row.written);
            ASSERT_TRUE(startProgram(game, gameWith({row.option, path})));
            ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
        }
        ASSERT_EQ(kill(game.pid, row.signalNumber), 0);
        EXPECT_EQ(waitForExit(game, 5000), 128 + row.signalNumber);
        stopGame(game);
        if (fifoEnd >= 0)
            close(fifoEnd);
        unlink(path.c_str());
    }
}

// [SECTION] Divergence

// A recording edited at one place: the replay names the turn of the edit (within a second of
// recorded play, it is checked every turn) and ends with the status of a diverged replay.
TEST(Misstep, IsReportedAtItsTurnWithItsOwnStatus) {
    const std::string path = scratchPath("misstep.rec");
    GameProcess recorder;
    ASSERT_TRUE(startProgram(recorder, gameWith({"--record", path, "--max-fps", "0"})));
    ASSERT_TRUE(sendKey(recorder, "o"));
    ASSERT_TRUE(playUntilTurn(path, 120));
    ASSERT_TRUE(pressEscape(recorder));
    ASSERT_EQ(waitForExit(recorder), 0);
    stopGame(recorder);
    const std::string recording = readFile(path);

    // The seed, and one clock reading of turn 100 put 300 ms later.
    std::string otherSeed = std::regex_replace(recording, std::regex("\nseed [0-9]+\n"), "\nseed 12345\n");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(recording, found, std::regex("\nclock 100 ([0-9]+) ([0-9]+)\n")));
    const long long ms = std::stoll(found[1]) * 1000 + std::stoll(found[2]) + 300;
    std::string laterClock = recording;
    laterClock.replace(found.position(0), found.length(0),
                       "\nclock 100 " + std::to_string(ms / 1000) + " " + std::to_string(ms % 1000) + "\n");
    struct Edit {
        const char* what;
        std::string text;
        const char* turn;
    };
    for (const Edit& edit : {Edit{"another seed", otherSeed, "1"}, Edit{"a later clock reading", laterClock, "100"}}) {
        SCOPED_TRACE(edit.what);
        writeFile(path, edit.text);
        const ProgramRun replay = replayToEnd(path);
        EXPECT_EQ(replay.status, 3);
        const std::vector<std::string> reports = divergenceLines(replay.errors);
        ASSERT_EQ(reports.size(), 1u) << replay.errors;
        EXPECT_NE(reports[0].find(" diverged at turn " + std::string(edit.turn) + ": "), std::string::npos)
            << reports[0];
    }
    unlink(path.c_str());
}

// [SECTION] The player's pointer

// A replay of mouse look neither warps the real pointer nor hides it from the player.
TEST(ReplayedMouseLook, LeavesThePlayersPointerAlone) {
    const std::string path = scratchPath("look.rec");
    GameProcess recorder;
    ASSERT_TRUE(startProgram(recorder, gameWith({"--record", path, "--max-fps", "0"})));
    ASSERT_TRUE(waitForLine(recorder, "text-0.ppm Works"));
    ASSERT_TRUE(sendKey(recorder, "space"));
    ASSERT_TRUE(waitForLine(recorder, "Mouse look on"));
    ASSERT_TRUE(xdotool(recorder, {"mousemove", "--window", "WINDOW", "270", "240"}));
    ASSERT_TRUE(fileGetsLine(path, "passive [0-9]+ 270 240"));
    ASSERT_TRUE(pressEscape(recorder));
    ASSERT_EQ(waitForExit(recorder), 0);
    stopGame(recorder);

    ASSERT_TRUE(runXdotool({"mousemove", "5", "7"}));
    GameProcess player;
    ASSERT_TRUE(startProgram(player, gameWith({"--replay", path, "--replay-speed", "max"})));
    ASSERT_TRUE(waitForLine(player, "Mouse look on"));
    EXPECT_EQ(waitForExit(player, 30000), 0);
    const ProgramRun where = runProgram({"xdotool", "getmouselocation", "--shell"});
    EXPECT_NE(where.output.find("X=5\nY=7\n"), std::string::npos) << where.output;
    stopGame(player);
    unlink(path.c_str());
}

// [SECTION] Files far larger than a recording

// Runs the built game with an address-space limit (0 for none) and returns its status and peak
// resident memory in kB.
ProgramRun runMeasured(const std::vector<std::string>& arguments, long addressSpaceBytes, long& peakKb) {
    const GameCommand command = gameWith(arguments);
    const std::string errors = scratchPath("measured.err");
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(command.workingDir.c_str()) != 0)
            _exit(126);
        if (addressSpaceBytes > 0) {
            const rlimit limit = {static_cast<rlim_t>(addressSpaceBytes), static_cast<rlim_t>(addressSpaceBytes)};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (freopen(errors.c_str(), "w", stderr) == nullptr || freopen("/dev/null", "w", stdout) == nullptr)
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& word : command.words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    rusage usage = {};
    if (wait4(pid, &status, 0, &usage) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    peakKb = usage.ru_maxrss;
    run.errors = readFile(errors);
    unlink(errors.c_str());
    return run;
}

TEST(HugeFile, IsJudgedByItsFirstLineAndNeverHeldWhole) {
    const std::string path = scratchPath("huge");
    const long size = 64L << 20;
    // No line at all: refused at once, the rest never read.
    {
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        long peakKb = 0;
        const ProgramRun run = runMeasured({"--replay", path}, 0, peakKb);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, "quendra-burger: " + path + ":1: not a Quendra Burger Simulator recording\n");
        EXPECT_LT(peakKb, 60 * 1024) << "the file was read before its first line was judged";
    }
    // A good header and clock lines with no end: read to its end within a small multiple of its size,
    // and under a limit too tight for that, told, not crashed.
    {
        std::string text = "quendra-burger-recording 1\ngame 0.1\nseed 7\n";
        const std::string clock = "clock 0 1798600000 123\n";
        text.reserve(size + clock.size());
        long lines = 3;
        for (; text.size() < static_cast<size_t>(size); ++lines)
            text += clock;
        writeFile(path, text);
        text.clear();
        text.shrink_to_fit();
        long peakKb = 0;
        const ProgramRun whole = runMeasured({"--replay", path}, 0, peakKb);
        EXPECT_EQ(whole.status, 2);
        EXPECT_EQ(whole.errors, "quendra-burger: " + path + ":" + std::to_string(lines + 1) +
                                    ": truncated: the recording has no end line\n");
        EXPECT_LT(peakKb, 3 * (size >> 10)) << "more than three times the file's size";
        // The program itself takes some 15 MB of address space here; its lines would take about 90 MB.
        const ProgramRun tight = runMeasured({"--replay", path}, 60L << 20, peakKb);
        EXPECT_EQ(tight.status, 2) << tight.errors;
        EXPECT_EQ(tight.errors, "quendra-burger: " + path + ": not enough memory to load the recording\n");
    }
    unlink(path.c_str());
}

}  // namespace
