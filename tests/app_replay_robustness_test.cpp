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

#include <algorithm>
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

// The size of a file, -1 when it is not there.
long long fileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// Waits until the recording has been flushed `times` more times (it grows at each flush).
bool waitForFlushes(const std::string& path, int times) {
    const Clock::time_point start = Clock::now();
    for (long long size = fileSize(path); times > 0 && msSince(start) < 30000; usleep(10000))
        if (fileSize(path) > size) {
            size = fileSize(path);
            --times;
        }
    return times == 0;
}

// What a replay of a recording without its end line says at its end, worked out from the text: the
// last complete line's turn is still open, so the one before is the last complete turn; a last
// line without its newline is cut.
std::string cutShortReport(const std::string& path, const std::string& text) {
    const size_t lastNewline = text.rfind('\n');
    const size_t lineStart = text.rfind('\n', lastNewline - 1) + 1;
    std::istringstream lastLine(text.substr(lineStart, lastNewline - lineStart));
    std::string kind;
    int turn = 0;
    lastLine >> kind >> turn;
    std::string report = "quendra-burger: replay of " + path + " ends at turn " + std::to_string(turn - 1) +
                         ", the last complete one: the recording has no end line";
    if (lastNewline + 1 < text.size()) {
        const long lines = std::count(text.begin(), text.end(), '\n') + 1;
        report += ", and its line " + std::to_string(lines) + " is cut short";
    }
    return report + "\n";
}

// A recording whose game was killed (SIGKILL: nothing is finished) replays to its last complete
// turn, with the console that the live game had printed up to there and status 4; and so does the
// same file with its last line cut in the middle, as a full disk leaves it.
TEST(KilledRecording, ReplaysToItsLastCompleteTurn) {
    const std::string path = scratchPath("killed.rec");
    GameProcess recorder;
    ASSERT_TRUE(startProgram(recorder, gameWith({"--record", path})));
    ASSERT_TRUE(sendKey(recorder, "o"));
    ASSERT_TRUE(waitForLine(recorder, "Burger spawned in slot 0"));
    std::string line;
    ASSERT_TRUE(nextLine(recorder, line));
    ASSERT_EQ(line.rfind("Spawn delay time to next burger ", 0), 0u) << line;
    // Two flushes after the spawn was printed: its turn is complete in the file. The next spawn is
    // some 9.5 s of play away.
    ASSERT_TRUE(waitForFlushes(path, 2));
    ASSERT_EQ(kill(recorder.pid, SIGKILL), 0);
    ASSERT_EQ(waitForExit(recorder), 128 + SIGKILL);
    const std::string live = consoleText(recorder);
    stopGame(recorder);
    const std::string killed = readFile(path);
    ASSERT_EQ(killed.find("\nend "), std::string::npos);

    const size_t lastLine = killed.rfind('\n', killed.size() - 2) + 1;
    const std::string cut = killed.substr(0, lastLine + (killed.size() - lastLine) / 2);
    for (const std::string& text : {killed, cut}) {
        SCOPED_TRACE(&text == &killed ? "as killed" : "its last line cut");
        writeFile(path, text);
        const ProgramRun replay = replayToEnd(path);
        EXPECT_EQ(replay.status, 4);
        EXPECT_EQ(replay.output, live);
        EXPECT_EQ(withoutFrameReport(replay.errors), cutShortReport(path, text));
    }
    unlink(path.c_str());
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

// A replay that waits a long while: 60 turns an hour apart, each wait cut to a second, so a
// minute at speed 1. With a check of 0 after each turn (format 2) it diverges at turn 1.
std::string waitingRecording(bool diverging) {
    std::string text = std::string("quendra-burger-recording ") + (diverging ? "2" : "1") +
                       "\ngame 0.1\nseed 7\nclock 0 1000 0\n";
    for (int turn = 1; turn <= 60; ++turn) {
        const std::string reading =
            "clock " + std::to_string(turn) + " " + std::to_string(1000 + 3600 * turn) + " 20\n";
        text += reading + reading;
        if (diverging)
            text += "check " + std::to_string(turn) + " 0\n";
    }
    return text + "end 60\n";
}

const std::string hourGaps = waitingRecording(false);
const char* const hourGap = hourGaps.c_str();

const WaitCase waitCases[] = {
    {"a replay FIFO nobody writes", "--replay", 257, nullptr, SIGTERM},
    {"a record FIFO nobody reads", "--record", 257, nullptr, SIGHUP},
    {"a replay FIFO that stalls after its header", "--replay", 0, "quendra-burger-recording 1\ngame 0.1\nseed 7\n",
     SIGINT},
    {"hours of gaps in a replay", "--replay", -1, hourGap, SIGTERM},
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

// A recording's lines, each without its newline.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The index of the first line (or with last, the last) that matches the pattern; lines.size() if none.
size_t findLine(const std::vector<std::string>& lines, const std::string& pattern, bool last = false) {
    size_t found = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::regex_match(lines[i], std::regex(pattern))) {
            found = i;
            if (!last)
                break;
        }
    return found;
}

// The n-th word of a line, from 0.
std::string wordOf(const std::string& line, int n) {
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i <= n; ++i)
        words >> word;
    return word;
}

// A real recording with its check and pick lines edited: each edit is reported at the turn of the
// line it touched, as what it is, and the replay ends with status 3.
TEST(EditedChecksAndPicks, AreReportedAtTheirTurn) {
    const std::string path = scratchPath("edited.rec");
    GameProcess recorder;
    ASSERT_TRUE(startProgram(recorder, gameWith({"--record", path})));
    ASSERT_TRUE(sendKey(recorder, "o"));
    ASSERT_TRUE(playUntilTurn(path, 60));
    // The first tile's centre, then a corner of the window.
    ASSERT_TRUE(xdotool(recorder, {"mousemove", "--window", "WINDOW", "185", "390", "click", "1"}));
    ASSERT_TRUE(fileGetsLine(path, "pick [0-9]+ [0-9]+"));
    ASSERT_TRUE(xdotool(recorder, {"mousemove", "--window", "WINDOW", "3", "3", "click", "1"}));
    ASSERT_TRUE(fileGetsLineAfter(path, "pick [0-9]+ [0-9]+", "pick [0-9]+ -?[0-9]+"));
    const std::vector<std::string> recorded = linesOf(readFile(path));
    const int lastPickTurn = std::stoi(wordOf(recorded[findLine(recorded, "pick .*", true)], 1));
    ASSERT_TRUE(playUntilTurn(path, lastPickTurn + 20));
    ASSERT_TRUE(pressEscape(recorder));
    ASSERT_EQ(waitForExit(recorder), 0);
    stopGame(recorder);
    const std::vector<std::string> whole = linesOf(readFile(path));

    const size_t check = findLine(whole, "check 40 [0-9]+");
    const size_t firstPick = findLine(whole, "pick .*");
    const size_t lastPick = findLine(whole, "pick .*", true);
    ASSERT_LT(check, firstPick);
    ASSERT_LT(firstPick, lastPick);
    const std::string value = wordOf(whole[check], 2);
    const std::string otherValue = std::to_string((std::stoull(value) + 1) % 4294967296ULL);
    auto pickReport = [&](size_t at) {
        const std::string turn = wordOf(whole[at], 1);
        return turn + ": the recording has a pick at turn " + turn + " (name " + wordOf(whole[at], 2) +
               ") that no click made";
    };
    std::vector<std::string> extraCheck = whole, noCheck = whole, noChecks, pickTwice = whole,
                             lastPickTwice = whole, clickGone = whole;
    extraCheck.insert(extraCheck.begin() + check + 1, "check 40 " + otherValue);
    noCheck.erase(noCheck.begin() + check);
    for (const std::string& line : whole)
        if (line.rfind("check ", 0) != 0)
            noChecks.push_back(line);
    pickTwice.insert(pickTwice.begin() + firstPick + 1, whole[firstPick]);
    lastPickTwice.insert(lastPickTwice.begin() + lastPick + 1, whole[lastPick]);
    // The corner click's press, which comes before its pick, and its release, which may come before
    // the pick or after it (a release that reaches the game after the pick's display pass).
    const size_t press = findLine(whole, "button " + wordOf(whole[lastPick], 1) + " down 0 3 3");
    ASSERT_LT(press, lastPick);
    const size_t release = findLine(whole, "button [0-9]+ up 0 3 3");
    ASSERT_GT(release, press);
    ASSERT_LT(release, whole.size());
    clickGone.erase(clickGone.begin() + release);
    clickGone.erase(clickGone.begin() + press);

    struct Edit {
        const char* what;
        std::vector<std::string> lines;
        std::string report;  // after "quendra-burger: replay of FILE diverged at turn "
    };
    const Edit edits[] = {
        {"a wrong check after the right one", extraCheck,
         "40: the game's state differs from the recording's (check " + value + ", recorded " + otherValue + ")"},
        {"a check removed", noCheck, "40: the recording has no check at turn 40"},
        {"every check removed", noChecks, "1: the recording has no check at turn 1"},
        {"a pick twice", pickTwice, pickReport(firstPick)},
        {"the last pick twice", lastPickTwice, pickReport(lastPick)},
        {"a click removed, its pick kept", clickGone, pickReport(lastPick)},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        writeFile(path, textOf(edit.lines));
        const ProgramRun replay = replayToEnd(path);
        EXPECT_EQ(replay.status, 3);
        EXPECT_EQ(withoutFrameReport(replay.errors),
                  "quendra-burger: replay of " + path + " diverged at turn " + edit.report + "\n");
    }
    unlink(path.c_str());
}

// [SECTION] The endings of a diverged replay

// Its check of turn 1 is wrong (0), then an hour of recorded time passes before turn 2.
const std::string divergingGaps = waitingRecording(true);
const char* const divergesThenWaits = divergingGaps.c_str();

// A replay that diverged ends with status 3 however it ends: Escape, its window closed by a window
// manager, or a signal, while it plays or while it holds its last frame. One that did not ends with
// the status of plain play.
enum Ending { byEscape, byWindowManager, bySignal };

struct EndingCase {
    const char* what;
    const char* recording;
    bool hold;      // held at its end (played at max speed), or ended while it waits
    Ending ending;
    int status;
};

const EndingCase endingCases[] = {
    {"diverged, Escape", divergesThenWaits, false, byEscape, 3},
    {"diverged, the window closed", divergesThenWaits, false, byWindowManager, 3},
    {"diverged, SIGTERM", divergesThenWaits, false, bySignal, 3},
    {"diverged and held, Escape", divergesThenWaits, true, byEscape, 3},
    {"diverged and held, the window closed", divergesThenWaits, true, byWindowManager, 3},
    {"not diverged, the window closed", hourGap, false, byWindowManager, 0},
    {"not diverged, SIGTERM", hourGap, false, bySignal, 128 + SIGTERM},
};

// Waits until the replay's standard error holds the text.
bool errorsGet(GameProcess& game, const std::string& text) {
    const Clock::time_point start = Clock::now();
    while (game.errors.find(text) == std::string::npos && msSince(start) < 20000)
        pumpErrors(game, 50);
    return game.errors.find(text) != std::string::npos;
}

TEST(DivergedReplay, EndsWithStatusThreeHoweverItEnds) {
    // A real window manager, which closes a window by asking its client (WM_DELETE_WINDOW).
    GameProcess windowManager;
    ASSERT_TRUE(startWindowManager(windowManager)) << "the window manager did not start";

    const std::string path = scratchPath("ending.rec");
    for (const EndingCase& row : endingCases) {
        SCOPED_TRACE(row.what);
        writeFile(path, row.recording);
        GameProcess player;
        if (row.hold) {
            ASSERT_TRUE(startHeldReplay(player, path));
        } else {
            ASSERT_TRUE(startProgram(player, gameWith({"--replay", path})));
            ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
        }
        if (row.status == 3) {
            ASSERT_TRUE(errorsGet(player, " diverged at turn 1: "));
        }
        if (row.ending == byWindowManager)
            ASSERT_EQ(runProgram({"wmctrl", "-c", "Quendra Burger Simulator"}).status, 0);
        else if (row.ending == bySignal)
            ASSERT_EQ(kill(player.pid, SIGTERM), 0);
        else
            ASSERT_TRUE(pressEscape(player));
        EXPECT_EQ(waitForExit(player), row.status);
        stopGame(player);
        if (row.ending == byEscape)
            runXdotool({"keyup", "Escape"});  // the focused window took the key from the keyboard itself
    }
    kill(windowManager.pid, SIGTERM);
    EXPECT_EQ(waitForExit(windowManager), 0);
    stopGame(windowManager);
    // It leaves the root window naming its own window, now gone, as the window manager's; the
    // toolkit of a later window looks there and fails on it.
    EXPECT_EQ(runProgram({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"}).status, 0);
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
    // A good header and clock lines with a bad end line: read to its end within a small multiple of
    // its size, and under a limit too tight for that, told, not crashed.
    {
        std::string text = "quendra-burger-recording 1\ngame 0.1\nseed 7\n";
        const std::string clock = "clock 1 1798600000 123\n";
        text.reserve(size + clock.size() + 8);
        long lines = 3;
        for (; text.size() < static_cast<size_t>(size); ++lines)
            text += clock;
        text += "end 0\n";
        writeFile(path, text);
        text.clear();
        text.shrink_to_fit();
        long peakKb = 0;
        const ProgramRun whole = runMeasured({"--replay", path}, 0, peakKb);
        EXPECT_EQ(whole.status, 2);
        EXPECT_EQ(whole.errors, "quendra-burger: " + path + ":" + std::to_string(lines + 1) +
                                    ": end turn 0 is before the last line's turn 1\n");
        EXPECT_LT(peakKb, 3 * (size >> 10)) << "more than three times the file's size";
        // The program itself takes some 15 MB of address space here; its lines would take about 90 MB.
        const ProgramRun tight = runMeasured({"--replay", path}, 60L << 20, peakKb);
        EXPECT_EQ(tight.status, 2) << tight.errors;
        EXPECT_EQ(tight.errors, "quendra-burger: " + path + ": not enough memory to load the recording\n");
    }
    unlink(path.c_str());
}

}  // namespace
