// Recording with the real game under Xvfb: a start that fails leaves the file as it was, every
// ending of a session that ran leaves a whole recording, a recording that fails is told once and
// by the exit status while play goes on, and a recording holds what reached the game, whatever the
// window's size.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "session/recording_format.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/session_script.h"

#ifndef QUENDRA_RECORDINGS_DIR
#error "QUENDRA_RECORDINGS_DIR must name the folder of stored recordings"
#endif

namespace {

const std::string storedRecording = std::string(QUENDRA_RECORDINGS_DIR) + "/served-order.rec";

GameCommand recordingTo(const std::string& path, const std::vector<std::string>& more = {}) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), {"--record", path});
    command.words.insert(command.words.end(), more.begin(), more.end());
    command.captureErrors = true;
    return command;
}

bool parses(const std::string& text, Recording& recording, std::string& why) {
    RecordingError error;
    const bool good = parseRecording(text.data(), text.size(), recording, error);
    why = std::to_string(error.line) + ": " + error.message;
    return good;
}

// The window manager's close button: WM_DELETE_WINDOW sent to the window, as a window manager does.
bool closeWindow(const GameProcess& game) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(game.windowId.c_str(), nullptr, 10);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XCloseDisplay(display);
    return sent;
}

// [SECTION] A start that fails

// Each start that cannot open a window; the no-GLX one runs the game on an X server of its own
// started without the extension.
struct FailedStart {
    const char* what;
    std::vector<std::string> environment;
    bool withoutGlx;
};

const FailedStart failedStarts[] = {
    {"no display named", {"DISPLAY"}, false},
    {"a display that is not there", {"DISPLAY=:9997"}, false},
    {"an X server without GLX", {}, true},
};

ProgramRun startThatFails(const FailedStart& row, const std::string& path) {
    const GameCommand command = recordingTo(path);
    if (!row.withoutGlx)
        return runProgram(command.words, command.workingDir, row.environment);
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string line =
        "Xvfb -displayfd 3 -extension GLX -nolisten tcp 3>'" + folder + "/display' 2>/dev/null & server=$!; "
        "for i in $(seq 400); do [ -s '" + folder + "/display' ] && break; sleep 0.05; done; "
        "DISPLAY=:$(cat '" + folder + "/display') '" + command.words[0] + "' --record '" + path + "'; "
        "status=$?; kill $server; wait $server; exit $status";
    return runProgram(shellCommand(line), command.workingDir);
}

TEST(FailedStart, LeavesTheFileAsItWasAndMakesNoneThatWasNotThere) {
    const std::string stored = readFile(storedRecording);
    ASSERT_GT(stored.size(), 1000u);
    for (const FailedStart& row : failedStarts) {
        SCOPED_TRACE(row.what);
        const ScratchFolder folder("quendra-failed-start");
        const std::string kept = folder.file("keep.rec");
        ASSERT_TRUE(writeFile(kept, stored));
        const ProgramRun run = startThatFails(row, kept);
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors, "");
        EXPECT_TRUE(readFile(kept) == stored) << "the file was changed: " << readFile(kept).size() << " bytes now";

        const std::string fresh = folder.file("new.rec");
        EXPECT_EQ(startThatFails(row, fresh).status, 1);
        EXPECT_FALSE(exists(fresh)) << "a failed start left a file";
    }
}

// [SECTION] The endings of a session that ran

struct Ending {
    const char* what;
    int signalNumber;  // 0: a key or the window
    bool byWindow;     // the window closed
    int status;
};

const Ending endings[] = {
    {"Escape", 0, false, 0},
    {"the window closed", 0, true, 0},
    {"SIGTERM", SIGTERM, false, 128 + SIGTERM},
    {"SIGINT", SIGINT, false, 128 + SIGINT},
    {"SIGHUP", SIGHUP, false, 128 + SIGHUP},
};

bool endSession(GameProcess& game, const Ending& ending) {
    if (ending.signalNumber != 0)
        return kill(game.pid, ending.signalNumber) == 0;
    return ending.byWindow ? closeWindow(game) : pressEscape(game);
}

// The file is replaced while the game runs (so that a process killed outright leaves its recording
// so far there), and each ending completes it.
TEST(SessionThatRan, ReplacesTheFileWithAWholeRecordingAtEveryEnding) {
    const std::string stored = readFile(storedRecording);
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        const ScratchFolder folder("quendra-ending");
        const std::string path = folder.file("session.rec");
        ASSERT_TRUE(writeFile(path, stored));
        GameProcess game;
        ASSERT_TRUE(startProgram(game, recordingTo(path)));
        ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
        ASSERT_TRUE(fileGetsLine(path, "check [0-9]+ [0-9]+")) << "nothing written while the game runs";
        ASSERT_TRUE(endSession(game, ending));
        EXPECT_EQ(waitForExit(game), ending.status);
        EXPECT_EQ(game.errors, "");
        Recording recording;
        std::string why;
        EXPECT_TRUE(parses(readFile(path), recording, why)) << why;
        EXPECT_EQ(recording.formatVersion, recordingFormatVersion);
        EXPECT_GT(recording.endTurn, 0);
        stopGame(game);
    }
}

// Killed outright, the game leaves the recording so far in place of the old file: no end line.
TEST(SessionThatRan, KilledOutrightLeavesItsRecordingSoFar) {
    const ScratchFolder folder("quendra-killed");
    const std::string path = folder.file("session.rec");
    ASSERT_TRUE(writeFile(path, readFile(storedRecording)));
    GameProcess game;
    ASSERT_TRUE(startProgram(game, recordingTo(path)));
    ASSERT_TRUE(fileGetsLine(path, "check [0-9]+ [0-9]+"));
    stopGame(game);
    const std::string text = readFile(path);
    EXPECT_EQ(text.rfind("quendra-burger-recording 2\ngame ", 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(text.find("\nend "), std::string::npos);
    EXPECT_EQ(text.find("1798633011"), std::string::npos) << "the old recording is still there";
}

// [SECTION] A recording that fails

const std::string fullDiskError =
    "quendra-burger: cannot write the recording /dev/full: No space left on device; the game goes on without it\n";

// Play goes on after the first failed write, which is told once; every ending then exits with 5.
TEST(FailedRecording, IsToldOnceAndEveryEndingExitsWithFive) {
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        GameProcess game;
        ASSERT_TRUE(startProgram(game, recordingTo("/dev/full")));
        ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
        ASSERT_TRUE(sendKey(game, "o"));
        EXPECT_TRUE(waitForLine(game, "Spawn delay time to next burger 2000")) << "play stopped";
        ASSERT_TRUE(endSession(game, ending));
        EXPECT_EQ(waitForExit(game), 5);
        EXPECT_EQ(game.errors, fullDiskError);
        stopGame(game);
    }
}

// A FIFO: the wait for its reader is told; a reader that goes away fails the recording.
TEST(FailedRecording, AFifoWhoseReaderGoesAway) {
    const ScratchFolder folder("quendra-fifo");
    const std::string path = folder.file("session.fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    GameProcess game;
    ASSERT_TRUE(launchProgram(game, recordingTo(path)));
    const std::string waiting = "quendra-burger: waiting for a reader of the FIFO " + path + "\n";
    for (int tries = 0; tries < 1000 && game.errors.size() < waiting.size(); ++tries)
        pumpErrors(game, 20);
    ASSERT_EQ(game.errors, waiting);
    const int reader = open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(waitForWindow(game));
    char header[27] = {};
    ASSERT_EQ(read(reader, header, 26), 26);
    EXPECT_STREQ(header, "quendra-burger-recording 2");
    close(reader);
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    const std::string broken = "quendra-burger: cannot write the recording " + path +
                               ": Broken pipe; the game goes on without it\n";
    for (int tries = 0; tries < 1000 && game.errors.size() < waiting.size() + broken.size(); ++tries)
        pumpErrors(game, 20);
    ASSERT_TRUE(sendKey(game, "o"));
    EXPECT_TRUE(waitForLine(game, "Spawn delay time to next burger 2000")) << "play stopped";
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 5);
    EXPECT_EQ(game.errors, waiting + broken);
    stopGame(game);
}

// [SECTION] What a recording holds

// With mouse look off the pointer's motion does not reach the game, and is not recorded; with it on
// it is.
TEST(RecordingHolds, NoPassiveMotionWhileMouseLookIsOff) {
    const ScratchFolder folder("quendra-passive");
    const std::string path = folder.file("session.rec");
    GameProcess game;
    ASSERT_TRUE(startProgram(game, recordingTo(path)));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    for (const char* x : {"100", "200", "300", "400"})
        ASSERT_TRUE(runXdotool({"mousemove", "--window", game.windowId, x, "150"}));
    ASSERT_TRUE(sendKey(game, "space"));
    ASSERT_TRUE(waitForLine(game, "Mouse look on"));
    ASSERT_TRUE(runXdotool({"mousemove", "--window", game.windowId, "260", "240"}));
    ASSERT_TRUE(fileGetsLine(path, "passive [0-9]+ 260 240"));
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    const std::string text = readFile(path);
    const size_t lookOn = text.find(" down 32 ");
    ASSERT_NE(lookOn, std::string::npos) << "the space key was not recorded";
    EXPECT_EQ(text.substr(0, lookOn).find("\npassive "), std::string::npos)
        << "pointer motion recorded while mouse look was off";
    stopGame(game);
}

// A window far wider than any screen is recorded as it was, and the recording replays.
TEST(RecordingHolds, AWindowOfAnySizeXGivesAndReplaysIt) {
    const ScratchFolder folder("quendra-wide");
    const std::string path = folder.file("session.rec");
    GameProcess game;
    ASSERT_TRUE(startProgram(game, recordingTo(path, {"--max-fps", "0"})));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    ASSERT_TRUE(runXdotool({"windowsize", "--sync", game.windowId, "40000", "600"}));
    ASSERT_TRUE(fileGetsLine(path, "window [0-9]+ 40000 600"));
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    const std::string live = consoleText(game);
    stopGame(game);
    const ProgramRun replay = replayToEnd(path);
    EXPECT_EQ(replay.status, 0) << replay.errors;
    EXPECT_EQ(replay.output, live);
}

// [SECTION] The size of a recording

// A file over the limit is refused for its size before a line is read, however well it begins.
TEST(OversizedRecording, IsRefusedForItsSize) {
    const ScratchFolder folder("quendra-oversized");
    const std::string path = folder.file("big.rec");
    ASSERT_TRUE(writeFile(path, "quendra-burger-recording 2\ngame 0.1\nseed 7\nclock 0 5 0\n"));
    ASSERT_EQ(truncate(path.c_str(), (1LL << 30) + 1), 0);  // sparse: no disk taken
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), {"--replay", path});
    const ProgramRun run = runProgram(command.words, command.workingDir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "quendra-burger: " + path + ": larger than 1024 MiB, more than a recording may hold\n");
}

}  // namespace
