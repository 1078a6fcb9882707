// Recording and replay with the real game under Xvfb: a session played through xdotool and recorded,
// then replayed as fast as frames can be drawn, must print the same console output byte for byte;
// small recordings written here show what a replay feeds, how it paces, what it calls a divergence
// and how it turns away bad files and options.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/served_order.h"
#include "support/session_script.h"
#include "support/stepped_session.h"

#ifndef QUENDRA_SESSION_RECORDING
#error "QUENDRA_SESSION_RECORDING must name where the recorded session is kept"
#endif
#ifndef QUENDRA_CLOCK_SHIM
#error "QUENDRA_CLOCK_SHIM must name the preloaded clock library"
#endif

namespace {

// The test's files, in one scratch folder that goes with everything in it at the end.
std::string scratchPath(const std::string& name) {
    static const ScratchFolder folder("quendra-replay");
    return folder.file(name);
}

// The built game started with the given arguments, standard error to errorFile when one is named.
bool startWith(GameProcess& game, const std::vector<std::string>& arguments, const std::string& errorFile = "") {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), arguments.begin(), arguments.end());
    command.errorFile = errorFile;
    return startProgram(game, command);
}

// The built game run to its end with the given arguments.
ProgramRun runGame(const std::vector<std::string>& arguments) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), arguments.begin(), arguments.end());
    return runProgram(command.words, command.workingDir);
}

const std::regex frameReport(
    "quendra-burger: replay at max speed: [0-9]+ frames in [0-9.]+ s, [0-9.]+ frames/s; per frame [0-9.]+ ms, of "
    "which the game's own code [0-9.]+ ms \\(idle turn [0-9.]+, display pass [0-9.]+, input [0-9.]+\\), the rest "
    "-?[0-9.]+ ms\n");

// [SECTION] A recording written by hand

// Four turns: "l" after turn 2, "p" after turn 3, with every clock reading the game takes: one at
// start-up, two per turn, and the two of the statistics.
const std::vector<std::string> shortSession = {
    "clock 0 1000 0",
    "clock 1 1000 40", "clock 1 1000 41",
    "clock 2 1000 50", "clock 2 1000 50",
    "key 2 down 108 9 9", "key 2 up 108 9 9",
    "clock 3 1000 300", "clock 3 1000 301",
    "key 3 down 112 9 9", "clock 3 1000 400", "clock 3 1000 500", "key 3 up 112 9 9",
    "clock 4 1001 500", "clock 4 1001 500",
};

// The frame times 40, 9 and 250 ms by the third turn; "p" reads 400 ms, then 3 turns in 500 ms.
const std::string shortSessionOutput =
    "Started\n"
    "text-0.ppm Works\n"
    "Burger order at 0 has 0 items\n"
    "Spawn delay time to next burger 2000\n"
    "400\n"
    "Duration Min: 9 - Duration Max: 250\n"
    "FPS: 6.000000\n";

std::string recordingOf(const std::vector<std::string>& lines, int endTurn = 4) {
    std::string text = "quendra-burger-recording 1\ngame 0.1\nseed 7\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text + "end " + std::to_string(endTurn) + "\n";
}

// shortSession with lines inserted before the one at index `at` (or at the end), and `drop` lines removed there.
std::vector<std::string> edited(size_t at, const std::vector<std::string>& inserted, size_t drop = 0) {
    std::vector<std::string> lines = shortSession;
    lines.erase(lines.begin() + at, lines.begin() + at + drop);
    lines.insert(lines.begin() + at, inserted.begin(), inserted.end());
    return lines;
}

class ShortReplay : public testing::Test {
protected:
    void TearDown() override {
        stopGame(player);
        unlink(path.c_str());
    }
    std::string path = scratchPath("short.rec");
    GameProcess player;
};

TEST_F(ShortReplay, FeedsTheRecordedClockAndEventsAtEachSpeed) {
    writeFile(path, recordingOf(shortSession));
    struct Speed {
        const char* option;
        double atLeastSeconds;  // the fourth turn's reading is 1.5 s after start-up's: 1.3 s with its 1.2-s wait cut
    };
    for (const Speed& row : {Speed{"max", 0}, Speed{"1", 1.3}, Speed{"2", 0.65}}) {
        SCOPED_TRACE(row.option);
        const Clock::time_point start = Clock::now();
        const ProgramRun run = runGame({"--replay", path, "--replay-speed", row.option});
        EXPECT_EQ(run.status, 0);
        EXPECT_GE(secondsSince(start), row.atLeastSeconds);
        EXPECT_EQ(run.output, shortSessionOutput);
        EXPECT_EQ(divergenceLines(run.errors), std::vector<std::string>());
        if (row.atLeastSeconds == 0)
            EXPECT_TRUE(std::regex_match(run.errors, frameReport)) << run.errors;
        else
            EXPECT_EQ(run.errors, "quendra-burger: replay of " + path + ": the recording's clock steps 1.200 s before "
                                  "turn 4; each step longer than 1 s is replayed as 1 s\n");
    }
}

TEST_F(ShortReplay, HoldKeepsTheWindowOpenUntilEscapeOrASignal) {
    // Ended by its recorded Escape, which ends the recording, not the replay.
    writeFile(path, recordingOf(edited(15, {"key 4 down 27 1 1"})));
    const std::string errorFile = scratchPath("hold.err");
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "SIGTERM");
        ASSERT_TRUE(startWith(player, {"--replay", path, "--replay-speed", "max", "--replay-hold"}, errorFile));
        ASSERT_TRUE(fileGetsLine(errorFile, "quendra-burger: replay at max speed: .*", 20000));
        ASSERT_TRUE(waitForLine(player, "FPS: 6.000000"));
        // The end of the recording is behind; the live keys other than Escape do nothing.
        ASSERT_TRUE(sendKey(player, "l"));
        EXPECT_EQ(waitForExit(player, 1000), -1) << "the replay ended by itself";
        if (byEscape)
            ASSERT_TRUE(pressEscape(player));
        else
            ASSERT_EQ(kill(player.pid, SIGTERM), 0);
        EXPECT_EQ(waitForExit(player), byEscape ? 0 : 128 + SIGTERM);
        std::string more;
        EXPECT_FALSE(nextLine(player, more, 100)) << "live input reached the game: " << more;
        stopGame(player);
        player = GameProcess();
    }
    unlink(errorFile.c_str());
}

struct DivergenceCase {
    const char* what;
    std::vector<std::string> lines;
    const char* report;  // after "quendra-burger: replay of FILE diverged at turn "
};

const DivergenceCase divergenceCases[] = {
    {"a clock reading missing", edited(14, {}, 1), "4: the game reads the clock more often than the recording holds"},
    {"a clock reading too many", edited(15, {"clock 4 1001 501"}), "4: clock readings left over at the end: 1"},
    {"a reading of another turn", edited(2, {"clock 2 1000 41"}, 1), "1: a clock reading recorded at turn 2"},
    {"a pick that comes out otherwise", edited(13, {"button 3 down 0 5 5", "button 3 up 0 5 5", "pick 3 3"}),
     "3: the pick gave name -1, the recording has name 3 at turn 3"},
    {"a pick the recording lacks", edited(13, {"button 3 down 0 5 5", "button 3 up 0 5 5"}),
     "3: a pick (name -1) that the recording does not have"},
    {"a recorded pick not made", edited(13, {"pick 3 4"}), "3: the recording has a pick at turn 3 (name 4) that no click made"},
    {"two divergences, the first told", edited(13, {"pick 3 4", "button 3 down 0 5 5", "button 3 up 0 5 5"}, 2),
     "3: the pick gave name -1, the recording has name 4 at turn 3"},
};

TEST_F(ShortReplay, ADivergenceIsReportedOnceWithItsTurnAndTheReplayGoesOn) {
    for (const DivergenceCase& row : divergenceCases) {
        SCOPED_TRACE(row.what);
        writeFile(path, recordingOf(row.lines));
        const ProgramRun run = replayToEnd(path);
        EXPECT_EQ(run.status, 3) << "a diverged replay ends with a status of its own";
        EXPECT_EQ(run.output, shortSessionOutput);
        EXPECT_EQ(divergenceLines(run.errors),
                  std::vector<std::string>{"quendra-burger: replay of " + path + " diverged at turn " + row.report});
    }
}

// The recording's lines used up before its end line's turn: the replay ends at that turn, as a
// diverged one, instead of running on with its clock standing still.
struct RunOutCase {
    const char* what;
    std::vector<std::string> lines;
    int endTurn;
    const char* report;  // after "quendra-burger: replay of FILE diverged at turn "
};

const RunOutCase runOutCases[] = {
    {"the Escape gone and the end far ahead", shortSession, 2147483647,
     "4: the recording's clock readings end here, before its end at turn 2147483647"},
    {"the last turn's readings gone", edited(13, {}, 2), 4,
     "3: the recording's clock readings end here, before its end at turn 4"},
};

TEST_F(ShortReplay, LinesThatRunOutEndTheReplayAtThatTurn) {
    const std::string errorFile = scratchPath("run-out.err");
    for (const RunOutCase& row : runOutCases) {
        SCOPED_TRACE(row.what);
        writeFile(path, recordingOf(row.lines, row.endTurn));
        ASSERT_TRUE(startWith(player, {"--replay", path, "--replay-speed", "max"}, errorFile));
        EXPECT_EQ(waitForExit(player, 30000), 3) << "the replay did not end by itself";
        EXPECT_EQ(consoleText(player), shortSessionOutput);
        EXPECT_EQ(divergenceLines(readFile(errorFile)),
                  std::vector<std::string>{"quendra-burger: replay of " + path + " diverged at turn " + row.report});
        stopGame(player);
        player = GameProcess();
    }
    unlink(errorFile.c_str());
}

// [SECTION] Recordings cut short

// A session without its end line, as a kill or a full disk leaves it: played to the last turn that
// a line of a later one closed, said on standard error, and ended with a status of its own (the
// divergence status wins). Standard error is given without the frame report.
struct CutCase {
    const char* what;
    std::string text;
    int status;
    std::string output;
    std::string errors;  // FILE for the recording's path
};

std::vector<CutCase> cutCases() {
    const std::string whole = recordingOf(shortSession);
    const std::string noEnd = whole.substr(0, whole.size() - std::string("end 4\n").size());
    const std::string ends = "quendra-burger: replay of FILE ends at turn ";
    const std::string noEndLine = ", the last complete one: the recording has no end line";
    // The output before "p", which comes after turn 3.
    const std::string beforeP = shortSessionOutput.substr(0, shortSessionOutput.find("400\n"));
    const std::string pickAtThree = recordingOf(edited(13, {"pick 3 4"}));
    return {
        {"no end line", noEnd, 4, shortSessionOutput, ends + "3" + noEndLine + "\n"},
        {"its last line cut in the middle", noEnd.substr(0, noEnd.size() - 3), 4, shortSessionOutput,
         ends + "3" + noEndLine + ", and its line 18 is cut short\n"},
        {"cut after the first reading of turn 3", noEnd.substr(0, noEnd.find("clock 3 1000 301\n")), 4, beforeP,
         ends + "2" + noEndLine + "\n"},
        {"cut short and diverged", pickAtThree.substr(0, pickAtThree.size() - 6), 3, shortSessionOutput,
         "quendra-burger: replay of FILE diverged at turn 3: the recording has a pick at turn 3 (name 4) that no "
         "click made\n" + ends + "3" + noEndLine + "\n"},
    };
}

TEST_F(ShortReplay, ACutShortRecordingPlaysToItsLastCompleteTurn) {
    for (const CutCase& row : cutCases()) {
        SCOPED_TRACE(row.what);
        writeFile(path, row.text);
        const ProgramRun run = replayToEnd(path);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.output, row.output);
        EXPECT_EQ(withoutFrameReport(run.errors), std::regex_replace(row.errors, std::regex("FILE"), path));
    }
}

// A cut-short recording's replay stopped before its end, by Escape or a signal: the cut-short
// status, and one line that says how far it came and that the recording has no end line.
TEST_F(ShortReplay, ACutShortReplayStoppedEarlySaysSoOnce) {
    // 20 turns a second apart (start-up's reading, then the frame clock's two a turn), no end line:
    // the replay plays to turn 19, some 19 s at speed 1, and is stopped long before.
    std::string text = "quendra-burger-recording 1\ngame 0.1\nseed 7\nclock 0 1000 0\n";
    for (int turn = 1; turn <= 20; ++turn)
        for (int reading = 0; reading < 2; ++reading)
            text += "clock " + std::to_string(turn) + " " + std::to_string(1000 + turn) + " 0\n";
    writeFile(path, text);
    const std::string errorFile = scratchPath("stopped.err");
    const std::regex stopped("quendra-burger: replay of " + path +
                             " stopped at turn [0-9]+, before turn 19, the last complete one: the recording has "
                             "no end line\n");
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "SIGTERM");
        ASSERT_TRUE(startWith(player, {"--replay", path}, errorFile));
        ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
        if (byEscape)
            ASSERT_TRUE(pressEscape(player));
        else
            ASSERT_EQ(kill(player.pid, SIGTERM), 0);
        EXPECT_EQ(waitForExit(player), 4);
        const std::string errors = readFile(errorFile);
        EXPECT_TRUE(std::regex_match(errors, stopped)) << errors;
        stopGame(player);
        player = GameProcess();
    }
    unlink(errorFile.c_str());
}

// [SECTION] Long steps of the recorded clock

// The clock of the short session stepping before turn 3 (support/stepped_session.h): the wait is
// cut to a second, said once, while the rules still get every recorded reading.
struct StepCase {
    const char* what;
    long long before, after;
    const char* step;  // as the one line on standard error gives it; null when nothing is cut
};

const StepCase stepCases[] = {
    {"a step of 30 s", 1000, 1030, "30.250"},
    {"a step of some 40,000 years", 1000, 1262304001000LL, "1262304000000.250"},
    {"-9e15 s to +9e15 s", -9000000000000000LL, 9000000000000000LL, "18000000000000000.250"},
    {"+9e15 s to -9e15 s, a step back", 9000000000000000LL, -9000000000000000LL, nullptr},
};

TEST_F(ShortReplay, ALongClockStepWaitsASecondAndTheRulesStillGetIt) {
    ASSERT_EQ(steppedConsole(1000, 1000), shortSessionOutput) << "the rules' arithmetic of the test, with no step";
    const std::string errorFile = scratchPath("step.err");
    for (const StepCase& row : stepCases) {
        SCOPED_TRACE(row.what);
        writeFile(path, steppedRecording(row.before, row.after));
        ASSERT_TRUE(startWith(player, {"--replay", path}, errorFile));
        // 0.8 s of recorded time besides the step, the step waited 1 s at most, start-up and a slow machine.
        EXPECT_EQ(waitForExit(player, 20000), 0) << "the replay did not end in 20 s";
        EXPECT_EQ(consoleText(player), steppedConsole(row.before, row.after));
        EXPECT_EQ(readFile(errorFile), row.step == nullptr ? "" : steppedCutLine(path, row.step));
        stopGame(player);
        player = GameProcess();
    }
    unlink(errorFile.c_str());
}

// [SECTION] Bad files and options

struct RefusedStart {
    const char* what;
    std::string contents;            // written to the scratch file first, unless empty
    std::vector<std::string> arguments;
    std::string message;             // the one line on standard error
};

std::vector<RefusedStart> refusedStarts(const std::string& file) {
    const std::string good = recordingOf(shortSession);
    return {
        {"a missing file", "", {"--replay", "/nonexistent/session.rec"},
         "quendra-burger: /nonexistent/session.rec: cannot read the recording: No such file or directory"},
        {"a folder", "", {"--replay", "/"}, "quendra-burger: /: cannot read the recording: Is a directory"},
        {"not a recording", "P6\n1 1\n255\nabc", {"--replay", file},
         "quendra-burger: " + file + ":1: not a Quendra Burger Simulator recording"},
        {"a newer version", "quendra-burger-recording 9\n", {"--replay", file},
         "quendra-burger: " + file + ":1: format version 9 is newer than this game reads (2)"},
        {"a header and nothing more", "quendra-burger-recording 1\ngame 0.1\nseed 7\n", {"--replay", file},
         "quendra-burger: " + file + ":4: truncated: the recording has no end line"},
        {"a header cut in its last line", "quendra-burger-recording 1\ngame 0.1\nseed 7", {"--replay", file},
         "quendra-burger: " + file + ":3: truncated: the header is incomplete"},
        {"one line, without its newline", "quendra-burger-recording 1", {"--replay", file},
         "quendra-burger: " + file + ":1: truncated: the last line has no newline"},
        {"a line after the end, without its newline", good + "clock 4 1001 501", {"--replay", file},
         "quendra-burger: " + file + ":20: a line after the end line"},
        {"a malformed line", recordingOf(edited(5, {"key 2 down 108 9"}, 1)), {"--replay", file},
         "quendra-burger: " + file + ":9: malformed key line: expected \"key TURN down|up KEY X Y\""},
        {"an absurd number", recordingOf(edited(1, {"clock 1 1000 4000"}, 1)), {"--replay", file},
         "quendra-burger: " + file + ":5: milliseconds 4000 out of range 0..999"},
        {"no file named", "", {"--replay"}, "quendra-burger: --replay needs a value"},
        {"both record and replay", good, {"--record", "/tmp/x", "--replay", file},
         "quendra-burger: --record and --replay cannot be used together"},
        {"a speed without a replay", "", {"--replay-speed", "2"},
         "quendra-burger: --replay-speed and --replay-hold go with --replay FILE"},
        {"hold without a replay", "", {"--replay-hold"},
         "quendra-burger: --replay-speed and --replay-hold go with --replay FILE"},
        {"a speed of 0", good, {"--replay", file, "--replay-speed", "0"},
         "quendra-burger: --replay-speed takes max or a number from 0.01 to 1000, not \"0\""},
        {"a speed that is a word", good, {"--replay", file, "--replay-speed", "fast"},
         "quendra-burger: --replay-speed takes max or a number from 0.01 to 1000, not \"fast\""},
        {"a recording that cannot be made", "", {"--record", "/nonexistent/session.rec"},
         "quendra-burger: cannot write the recording /nonexistent/session.rec: No such file or directory"},
        {"two recordings", "", {"--record", "/tmp/a", "--record", "/tmp/b"}, "quendra-burger: --record is given twice"},
    };
}

TEST_F(ShortReplay, ABadFileOrOptionGetsOneLineAndStatusTwo) {
    for (const RefusedStart& row : refusedStarts(path)) {
        SCOPED_TRACE(row.what);
        if (!row.contents.empty())
            writeFile(path, row.contents);
        const ProgramRun run = runGame(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, row.message + "\n");
    }
}

// [SECTION] A whole session, recorded and replayed

class RecordedSession : public testing::Test {
protected:
    void TearDown() override {
        stopGame(player);
        unlink(control.c_str());
    }

    // The pace of the recording game's wall clock (the clock shim's control file): 1 while clicks
    // must meet the burger where it rides in real time; from then on 10, while the game waits for
    // burgers to ride and the test for the recording's flush (once a second of the game's clock), so
    // the session has fewer frames to replay. A frame of 300 ms is then 3 s of play, which still
    // takes a burger at the game's fastest belt less than the 6 units that would skip its judging.
    void setPace(const std::string& rate) {
        writeFile(control + ".new", "0 rate " + rate);
        ASSERT_EQ(std::rename((control + ".new").c_str(), control.c_str()), 0);
    }

    bool xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = arguments;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == "WINDOW")
                all[i] = player.windowId;
        return runXdotool(all);
    }

    // The next console line that begins with the prefix.
    bool waitForPrefix(const std::string& prefix, std::string& line, int timeoutMs = 20000) {
        const Clock::time_point start = Clock::now();
        while (nextLine(player, line, timeoutMs - static_cast<int>(secondsSince(start) * 1000)))
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // From the first clock reading of a recording to its last.
    static double recordedSeconds(const std::string& file) {
        std::istringstream text(readFile(file));
        double first = -1, last = -1;
        for (std::string line; std::getline(text, line);) {
            std::istringstream words(line);
            std::string kind;
            long long turn = 0, seconds = 0, milliseconds = 0;
            if (!(words >> kind >> turn >> seconds >> milliseconds) || kind != "clock")
                continue;
            last = seconds + milliseconds / 1000.0;
            first = first < 0 ? last : first;
        }
        return last - first;
    }


    const std::string path = QUENDRA_SESSION_RECORDING;
    const std::string control = scratchPath("pace");
    GameProcess player;
};

// Seconds of the monotonic clock, which the game reads and so writes into its clock lines.
long long monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec);
}

TEST_F(RecordedSession, ReplaysAtMaxSpeedToTheSameConsoleOutput) {
    const long long recordingBegan = monotonicSeconds();
    setPace("1");
    const Clock::time_point started = Clock::now();
    GameCommand recording = builtGame();
    recording.words.insert(recording.words.end(), {"--record", path});
    recording.environment = {"LD_PRELOAD=" QUENDRA_CLOCK_SHIM, "QUENDRA_CLOCK_CONTROL=" + control,
                             "QUENDRA_CLOCK_SHIFTED=monotonic"};
    ASSERT_TRUE(startProgram(player, recording)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));

    // An order served with the mouse; the recording is written while the game runs, not only at its end.
    const std::string failure = playServedOrder(player, [this] { setPace("10"); });  // built: on to its judging
    ASSERT_EQ(failure, "");
    EXPECT_TRUE(fileGetsLine(path, "pick [0-9]+ 0")) << "the burger's picks did not reach the file";

    // Mouse look: the pointer turns the view, "w" flies forward while it is held.
    ASSERT_TRUE(sendKey(player, "space"));
    ASSERT_TRUE(waitForLine(player, "Mouse look on"));
    ASSERT_TRUE(xdotool({"mousemove", "--window", "WINDOW", "262", "244"}));
    EXPECT_TRUE(fileGetsLine(path, "passive [0-9]+ 262 244"));
    ASSERT_TRUE(xdotool({"keydown", "--window", "WINDOW", "w"}));
    EXPECT_TRUE(fileGetsLine(path, "key [0-9]+ down 119 .*"));
    ASSERT_TRUE(xdotool({"keyup", "--window", "WINDOW", "w"}));
    EXPECT_TRUE(fileGetsLine(path, "key [0-9]+ up 119 .*"));
    ASSERT_TRUE(sendKey(player, "space"));
    ASSERT_TRUE(waitForLine(player, "Mouse look off"));

    // A right drag flies, a middle drag turns the view; each is held until the game has seen it move.
    struct Drag {
        const char* xdotoolButton;
        const char* glutButton;
        const char* x;
        const char* y;
    };
    for (const Drag& drag : {Drag{"3", "2", "240", "230"}, Drag{"2", "1", "262", "270"}}) {
        ASSERT_TRUE(xdotool({"mousemove", "--window", "WINDOW", "250", "250", "mousedown", drag.xdotoolButton,
                             "mousemove", "--window", "WINDOW", drag.x, drag.y}));
        EXPECT_TRUE(fileGetsLine(path, std::string("motion [0-9]+ ") + drag.x + " " + drag.y));
        ASSERT_TRUE(xdotool({"mouseup", drag.xdotoolButton}));
        EXPECT_TRUE(fileGetsLine(path, std::string("button [0-9]+ up ") + drag.glutButton + " .*"));
    }

    // Clicks over the window seen through the moved camera: what they pick, and so what the console
    // says, depends on the camera replaying exactly.
    for (const char* x : {"125", "250", "375"})
        for (const char* y : {"200", "300", "400"}) {
            ASSERT_TRUE(xdotool({"mousemove", "--window", "WINDOW", x, y, "click", "1"}));
            EXPECT_TRUE(fileGetsLine(path, std::string("button [0-9]+ up 0 ") + x + " " + y));
        }

    ASSERT_TRUE(sendKey(player, "p"));
    std::string line;
    ASSERT_TRUE(waitForPrefix("FPS: ", line));

    // The next order's burger goes by untouched, and the two after it: three wasted, game over.
    ASSERT_TRUE(waitForLine(player, "Game Over", 90000));
    ASSERT_TRUE(sendKey(player, "o"));
    ASSERT_TRUE(waitForLine(player, "Spawn delay time to next burger 2000"));
    ASSERT_TRUE(xdotool({"keydown", "--window", "WINDOW", "Escape"}));
    ASSERT_EQ(waitForExit(player), 0);
    const double liveSeconds = secondsSince(started);
    const std::string live = consoleText(player);
    EXPECT_TRUE(fileGetsLine(path, "end [0-9]+", 0)) << "the recording has no end line";
    // Most of the session ran at ten times the real pace: its clock spans far more than it took.
    EXPECT_GT(recordedSeconds(path), 2 * liveSeconds) << "the clock did not run fast";
    // The clock lines hold the monotonic clock's readings, not the wall clock's.
    std::istringstream recorded(readFile(path));
    std::string word;
    long long turn = 0, seconds = -1;
    while (recorded >> word && word != "clock")
        recorded.ignore(1 << 20, '\n');
    recorded >> turn >> seconds;
    EXPECT_GE(seconds, recordingBegan);
    EXPECT_LE(seconds, monotonicSeconds());

    // Replayed with its window unmapped once shown: the outcome must not depend on it, and unseen it
    // need not draw (the short replays above are drawn).
    GameProcess unseen;
    GameCommand replaying = builtGame();
    replaying.words.insert(replaying.words.end(), {"--replay", path, "--replay-speed", "max"});
    replaying.captureErrors = true;
    ASSERT_TRUE(launchProgram(unseen, replaying));
    if (waitForWindow(unseen))
        runXdotool({"windowunmap", "--sync", unseen.windowId});
    ProgramRun replay;
    replay.status = waitForExit(unseen, 120000);
    pumpOutput(unseen, 100);
    pumpErrors(unseen, 100);
    replay.output = consoleText(unseen);
    replay.errors = unseen.errors;
    stopGame(unseen);
    ASSERT_EQ(replay.status, 0) << replay.errors;
    EXPECT_EQ(replay.output, live);
    EXPECT_EQ(divergenceLines(replay.errors), std::vector<std::string>());
    EXPECT_TRUE(std::regex_match(replay.errors, frameReport)) << replay.errors;
    std::printf("%s", replay.errors.c_str());
}

}  // namespace
