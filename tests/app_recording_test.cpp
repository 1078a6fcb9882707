// Recording with the real game under Xvfb: a start that fails or is ended by a signal leaves the
// file as it was (and makes none, a FIFO's reader given nothing), every ending of a session that
// ran leaves a whole recording, a recording that fails is told once and by the exit status while
// play goes on, a FIFO's reader that stops reading never holds the game, and a recording holds
// what reached the game, whatever the window's size.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "session/recording_format.h"
#include "support/elapsed.h"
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

// What a FIFO's reader got from a writer that has gone: everything, to the end.
std::string readToEnd(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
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

        // A link to a file not made yet: the link stays as it was, its target is not made.
        const std::string link = folder.file("link.rec"), target = folder.file("target.rec");
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        EXPECT_EQ(startThatFails(row, link).status, 1);
        EXPECT_FALSE(exists(target)) << "a failed start made the link's target";
        EXPECT_TRUE(exists(link));

        // A FIFO's reader: given nothing that could read as a recording.
        const std::string fifo = folder.file("session.fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_EQ(startThatFails(row, fifo).status, 1);
        EXPECT_EQ(readToEnd(reader), "") << "a failed start wrote into the FIFO";
        close(reader);
    }
}

// A file that cannot be made is refused before the display is looked for, with the reason that
// making it gives (tried by the test itself), and nothing is left.
TEST(RefusedFile, GetsTheReasonThatMakingItGives) {
    const ScratchFolder folder("quendra-refused");
    ASSERT_TRUE(writeFile(folder.file("plain"), "x"));
    ASSERT_EQ(symlink("loop", folder.file("loop").c_str()), 0);
    ASSERT_EQ(symlink("missing/target.rec", folder.file("into-missing").c_str()), 0);
    const std::string paths[] = {
        folder.file("missing/session.rec"),  // no such folder
        folder.file("plain/session.rec"),    // a file where a folder should be
        folder.path(),                       // a folder
        folder.file("new/"),                 // a name that only a folder could have
        folder.file("loop"),                 // a link to itself
        folder.file("into-missing"),         // a link into a folder that is not there
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        const int error = errno;
        ASSERT_LT(fd, 0) << "the test made the file itself";
        GameCommand command = recordingTo(path);
        const ProgramRun run = runProgram(command.words, command.workingDir, {"DISPLAY"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, "quendra-burger: cannot write the recording " + path + ": " + std::strerror(error) + "\n");
    }
    EXPECT_FALSE(exists(folder.file("missing")));
    EXPECT_FALSE(exists(folder.file("new")));
}

// [SECTION] A start ended by a signal

// Stops the window manager, where it does not hold the X server grabbed (as it does for a moment
// while it takes a window in or lets one go): another client's request must still be answered.
bool holdWindowManager(GameProcess& windowManager) {
    for (int tries = 0; tries < 50; ++tries) {
        kill(windowManager.pid, SIGSTOP);
        if (runProgram({"timeout", "2", "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).status == 0)
            return true;
        kill(windowManager.pid, SIGCONT);
        usleep(100000);
    }
    return false;
}

// Moments of start-up after the display check, each held until the signal comes.
enum Moment {
    atStarted,     // writing "Started" into a console that takes nothing more
    atWindowsMap,  // in the toolkit's wait for the window to be mapped, the window manager stopped
};

// The game with its console a pipe that is already full: it stops in its first write, "Started",
// which comes right after the display check.
bool launchIntoFullConsole(GameProcess& game, const std::vector<std::string>& words, const std::string& errors) {
    int console[2];
    if (pipe(console) != 0)
        return false;
    fcntl(console[1], F_SETPIPE_SZ, 4096);
    fcntl(console[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, '.');
    while (write(console[1], filler.data(), filler.size()) > 0) {
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(console[1], 1);
        close(console[0]);
        close(console[1]);
        const int errorFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errorFd, 2);
        close(errorFd);
        fcntl(1, F_SETFL, 0);
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            signal(signalNumber, SIG_DFL);
        execProgram(words, builtGame().workingDir, {});
    }
    close(console[1]);
    fcntl(console[0], F_SETFL, O_NONBLOCK);
    game.pid = pid;
    game.outputFd = console[0];
    return pid > 0;
}

// Asleep in a pipe's write (the kernel names the place pipe_write or anon_pipe_write).
bool blockedInConsoleWrite(const GameProcess& game) {
    return readFile("/proc/" + std::to_string(game.pid) + "/wchan").find("pipe_write") != std::string::npos;
}

bool gameWindowExists() {
    std::string found;
    return runCommand("xdotool search --name 'Quendra Burger Simulator'", found) && !found.empty();
}

struct StartSignal {
    const char* what;
    Moment moment;
    int signalNumber;
};

const StartSignal startSignals[] = {
    {"SIGTERM at Started", atStarted, SIGTERM},
    {"SIGINT at Started", atStarted, SIGINT},
    {"SIGHUP at Started", atStarted, SIGHUP},
    {"SIGKILL at Started", atStarted, SIGKILL},
    {"SIGTERM in the wait for the map", atWindowsMap, SIGTERM},
    {"SIGINT in the wait for the map", atWindowsMap, SIGINT},
    {"SIGHUP in the wait for the map", atWindowsMap, SIGHUP},
    {"SIGKILL in the wait for the map", atWindowsMap, SIGKILL},
};

// The game, recording to path, held at the moment and sent the signal; its exit status.
int endStartAt(const StartSignal& row, const std::string& path, GameProcess& windowManager) {
    const std::vector<std::string> words = {builtGame().words[0], "--record", path};
    GameProcess game;
    int status = -1;
    if (row.moment == atStarted) {
        EXPECT_TRUE(launchIntoFullConsole(game, words, path + ".errors"));
        EXPECT_TRUE(waitUntil([&game] { return blockedInConsoleWrite(game); })) << "never wrote \"Started\"";
    } else {
        EXPECT_TRUE(holdWindowManager(windowManager)) << "openbox keeps the server to itself";
        GameCommand command = builtGame();
        command.words = words;
        command.lineBuffered = false;  // the game's console is line-buffered by the game itself
        EXPECT_TRUE(launchProgram(game, command));
        EXPECT_TRUE(waitUntil(gameWindowExists)) << "the window was not made";
    }
    kill(game.pid, row.signalNumber);
    status = waitForExit(game, 10000);
    EXPECT_NE(status, -1) << "the signal did not end the start";
    stopGame(game);
    kill(windowManager.pid, SIGCONT);
    return status;
}

// A start ended before the game runs leaves a file as it was, byte for byte, and makes none that
// was not there; each ending signal ends it promptly, wherever start-up waits.
TEST(StartEndedBySignal, LeavesTheFileAsItWasAndMakesNone) {
    const std::string stored = readFile(storedRecording);
    GameProcess windowManager;
    ASSERT_TRUE(startWindowManager(windowManager)) << "openbox did not start";
    for (const StartSignal& row : startSignals) {
        SCOPED_TRACE(row.what);
        const ScratchFolder folder("quendra-start-signal");
        const std::string kept = folder.file("keep.rec");
        ASSERT_TRUE(writeFile(kept, stored));
        EXPECT_EQ(endStartAt(row, kept, windowManager), 128 + row.signalNumber);
        EXPECT_TRUE(readFile(kept) == stored) << "the file was changed: " << readFile(kept).size() << " bytes now";

        const std::string fresh = folder.file("new.rec");
        EXPECT_EQ(endStartAt(row, fresh, windowManager), 128 + row.signalNumber);
        EXPECT_FALSE(exists(fresh)) << "the start left a file";
    }
    stopWindowManager(windowManager);
}

// The window's WM_STATE as the window manager set it: 1 normal, 3 iconic, 0 none.
long windowState(const std::string& windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long state = 0;
    if (XGetWindowProperty(display, std::strtoul(windowId.c_str(), nullptr, 10), wmState, 0, 2, False, wmState, &type,
                           &format, &count, &after, &data) == Success && count >= 1 && format == 32)
        state = reinterpret_cast<long*>(data)[0];
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return state;
}

// -iconic under a window manager: the game starts and runs with its window iconic, and a signal
// ends it with its recording whole.
TEST(StartUnderAWindowManager, IconicStartsIconicAndASignalEndsIt) {
    GameProcess windowManager;
    ASSERT_TRUE(startWindowManager(windowManager)) << "openbox did not start";
    const ScratchFolder folder("quendra-iconic");
    const std::string path = folder.file("session.rec");
    GameProcess game;
    GameCommand command = recordingTo(path, {"-iconic"});
    command.lineBuffered = false;  // the game's console is line-buffered by the game itself
    ASSERT_TRUE(launchProgram(game, command));
    EXPECT_TRUE(waitForLine(game, "text-0.ppm Works")) << "start-up did not finish";
    std::string found;
    EXPECT_TRUE(runCommand("xdotool search --name 'Quendra Burger Simulator'", found) && !found.empty());
    const std::string windowId = found.substr(0, found.find('\n'));
    EXPECT_TRUE(waitUntil([&windowId] { return windowState(windowId) == IconicState; }))
        << "the window is not iconic: WM_STATE " << windowState(windowId);
    EXPECT_TRUE(fileGetsLine(path, "check [0-9]+ [0-9]+")) << "the game does not run";
    ASSERT_EQ(kill(game.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(game), 128 + SIGTERM);
    EXPECT_EQ(game.errors, "");
    Recording recording;
    std::string why;
    EXPECT_TRUE(parses(readFile(path), recording, why)) << why;
    EXPECT_GT(recording.endTurn, 0);
    stopGame(game);
    stopWindowManager(windowManager);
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

// Through a link to a file not there yet, the game that runs makes the link's target.
TEST(SessionThatRan, MakesTheTargetOfALinkToNoFileYet) {
    const ScratchFolder folder("quendra-link");
    const std::string link = folder.file("link.rec"), target = folder.file("target.rec");
    ASSERT_EQ(symlink("target.rec", link.c_str()), 0);
    GameProcess game;
    ASSERT_TRUE(startProgram(game, recordingTo(link)));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    EXPECT_EQ(game.errors, "");
    Recording recording;
    std::string why;
    EXPECT_TRUE(parses(readFile(target), recording, why)) << why;
    stopGame(game);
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

// A FIFO whose reader stops reading without closing (its pipe cut to one page, so that it fills
// within seconds): the game plays on; Escape and a signal still end it, with 5, as the recording
// could not be finished; a reader that takes up reading again gets all of it.
enum StalledEnding { stalledEscape, stalledSignal, readerComesBack };

struct StalledCase {
    const char* what;
    StalledEnding ending;
    int status;
};

const StalledCase stalledCases[] = {
    {"Escape", stalledEscape, 5},
    {"SIGTERM", stalledSignal, 5},
    {"the reader reads again", readerComesBack, 0},
};

// The game's time in milliseconds, the first line that "p" prints; -1 when it does not answer.
long playedMs(GameProcess& game) {
    std::string played, line;
    if (!sendKey(game, "p") || !nextLine(game, played) || !std::regex_match(played, std::regex("[0-9]+")))
        return -1;
    if (!nextLine(game, line) || !nextLine(game, line))
        return -1;
    return std::atol(played.c_str());
}

TEST(FailedRecording, AFifoWhoseReaderStopsReadingHoldsNothing) {
    for (const StalledCase& row : stalledCases) {
        SCOPED_TRACE(row.what);
        const ScratchFolder folder("quendra-stalled");
        const std::string path = folder.file("session.fifo");
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ASSERT_EQ(fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
        GameProcess game;
        GameCommand command = recordingTo(path);
        command.lineBuffered = false;  // the game's console is line-buffered by the game itself
        ASSERT_TRUE(startProgram(game, command));
        ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
        int held = 0;
        // Full, but for less than a lump of lines that a write puts in whole or not at all.
        EXPECT_TRUE(waitUntil([reader, &held] { return ioctl(reader, FIONREAD, &held) == 0 && held >= 4096 - 512; }))
            << "the pipe never filled: " << held << " bytes";
        // Two seconds of play with the pipe full, over which the recording is flushed twice.
        const long first = playedMs(game);
        long now = first;
        while (now >= 0 && now < first + 2000)
            now = playedMs(game);
        ASSERT_GE(now, 2000) << "the game stopped answering";
        if (row.ending == stalledSignal)
            ASSERT_EQ(kill(game.pid, SIGTERM), 0);
        else
            ASSERT_TRUE(pressEscape(game));
        std::string got;
        if (row.ending == readerComesBack)
            got = readToEnd(reader);
        EXPECT_EQ(waitForExit(game), row.status);
        if (row.ending == readerComesBack) {
            EXPECT_EQ(game.errors, "");
            Recording recording;
            std::string why;
            ASSERT_TRUE(parses(got, recording, why)) << why;
            EXPECT_GT(recording.endTurn, 60);
            size_t keys = 0;
            for (size_t at = got.find(" down 112 "); at != std::string::npos; at = got.find(" down 112 ", at + 1))
                ++keys;
            EXPECT_GE(keys, 2u) << "the keys pressed while the reader stalled are not in the recording";
        } else {
            EXPECT_EQ(game.errors, "quendra-burger: cannot finish the recording " + path +
                                       ": its reader has stopped taking it\n");
        }
        close(reader);
        stopGame(game);
        if (row.ending != stalledSignal)
            runXdotool({"keyup", "Escape"});
    }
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
