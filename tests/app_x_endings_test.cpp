// Endings at the X level: the game's window destroyed by another client (xdotool windowclose), its
// client killed (windowkill, as xkill and a force-close do), and its X server gone. Each ends the
// game with the status its mode documents, the commentary written, a recording finished, and at
// most one line of its own on standard error. And a window manager that ended and left its check
// property on the root does not stop the start.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/session_script.h"

namespace {

// [SECTION] A server of the case's own, so that one case may end it

struct Server {
    int pid = -1;
    std::string display;  // ":N"
};

// Xvfb on a free display, which it names on a pipe once it takes clients.
bool startServer(Server& server) {
    int names[2];
    if (pipe(names) != 0)
        return false;
    server.pid = fork();
    if (server.pid == 0) {
        dup2(names[1], 3);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);  // its notes on the sockets of other servers
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(names[1]);
    std::string number;
    const Clock::time_point start = Clock::now();
    while (number.find('\n') == std::string::npos && msSince(start) < 20000) {
        pollfd ready = {names[0], POLLIN, 0};
        char c = 0;
        if (poll(&ready, 1, 100) > 0 && read(names[0], &c, 1) == 1)
            number += c;
        else if (ready.revents & POLLHUP)
            break;
    }
    close(names[0]);
    if (number.find('\n') == std::string::npos)
        return false;
    server.display = ":" + number.substr(0, number.find('\n'));
    return true;
}

// Ends the server and waits for it; true when it was still running.
bool stopServer(Server& server) {
    if (server.pid <= 0)
        return false;
    const bool running = kill(server.pid, SIGTERM) == 0;
    waitpid(server.pid, nullptr, 0);
    server.pid = -1;
    return running;
}

// [SECTION] The table

enum Ending { windowDestroyed, clientKilled, serverGone };

struct Mode {
    const char* what;
    std::vector<std::string> arguments;  // FILE stands for the case's recording
    const char* recording;               // a replay's recording, else null
    int closedStatus, lostStatus;        // the status when the window is destroyed, when the connection is lost
};

// Its check of turn 1 is wrong (0).
const char* const diverges =
    "quendra-burger-recording 2\ngame 0.1\nseed 7\nclock 0 1000 0\nclock 1 1000 20\nclock 1 1000 20\ncheck 1 0\n"
    "clock 2 1020 20\nclock 2 1020 20\ncheck 2 0\nend 2\n";

// No end line, as a kill or a full disk leaves it.
const char* const cutShort =
    "quendra-burger-recording 1\ngame 0.1\nseed 7\nclock 0 1000 0\nclock 1 1000 20\nclock 1 1000 20\n"
    "clock 2 1020 20\nclock 2 1020 20\n";

const std::string recordingFailure =
    "quendra-burger: cannot write the recording /dev/full: No space left on device; the game goes on without it\n";

// A destroyed window is a closed window (status 0); a lost connection is a failure of the X
// display (status 1). A session's own status wins over both, as it does over a signal's.
const Mode modes[] = {
    {"plain play", {}, nullptr, 0, 1},
    {"recording", {"--record", "FILE"}, nullptr, 0, 1},
    {"failed recording", {"--record", "/dev/full"}, nullptr, 5, 5},
    {"diverged replay, held", {"--replay", "FILE", "--replay-speed", "max", "--replay-hold"}, diverges, 3, 3},
    {"cut-short replay, held", {"--replay", "FILE", "--replay-speed", "max", "--replay-hold"}, cutShort, 4, 4},
};

const Ending endings[] = {windowDestroyed, clientKilled, serverGone};

const char* endingName(Ending ending) {
    return ending == windowDestroyed ? "windowclose" : ending == clientKilled ? "windowkill" : "the X server killed";
}

class XEndings : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.made()); }
    void TearDown() override {
        stopGame(player);
        stopServer(server);
    }
    // Starts the game on a server of its own in the mode, waits until the mode has shown what it
    // is (the replay at its end, the recording's failure named), then ends it the case's way.
    void runCase(const Mode& mode, Ending ending);
    ScratchFolder folder{"quendra-x-endings"};
    Server server;
    GameProcess player;
};

void XEndings::runCase(const Mode& mode, Ending ending) {
    const std::string path = folder.file(mode.recording ? "replayed.rec" : "recorded.rec");
    unlink(path.c_str());
    std::string expectedErrors, expectedOutput = "Started\ntext-0.ppm Works\n";
    if (mode.recording) {
        ASSERT_TRUE(writeFile(path, mode.recording));
        // The same replay run to its end unheld says the same and ends with the same status.
        const ProgramRun reference = replayToEnd(path);
        ASSERT_EQ(reference.status, mode.closedStatus) << reference.errors;
        expectedErrors = withoutFrameReport(reference.errors);
        expectedOutput = reference.output;
    }
    if (mode.arguments.size() == 2 && mode.arguments[1] == "/dev/full")
        expectedErrors = recordingFailure;
    const int status = ending == windowDestroyed ? mode.closedStatus : mode.lostStatus;

    ASSERT_TRUE(startServer(server)) << "Xvfb did not start";
    const char* const testDisplay = std::getenv("DISPLAY");
    const std::string ownDisplay = testDisplay ? testDisplay : "";
    setenv("DISPLAY", server.display.c_str(), 1);  // for the game and the test's xdotool alike
    GameCommand command = builtGame();
    for (const std::string& word : mode.arguments)
        command.words.push_back(word == "FILE" ? path : word);
    command.captureErrors = true;
    command.lineBuffered = false;  // the game's own buffering of the commentary, as in a pipe
    const bool started = startProgram(player, command);
    if (started) {
        if (mode.recording) {
            EXPECT_TRUE(waitForReplayEnd(player)) << player.errors;
        }
        EXPECT_TRUE(waitForLine(player, "text-0.ppm Works")) << player.errors;
        const Clock::time_point start = Clock::now();
        while (!mode.recording && player.errors != expectedErrors && msSince(start) < 20000)
            pumpErrors(player, 50);  // a recording's failure comes at its first write, within a second
        if (ending == windowDestroyed) {
            EXPECT_TRUE(runXdotool({"windowclose", player.windowId}));
        } else if (ending == clientKilled) {
            EXPECT_TRUE(runXdotool({"windowkill", player.windowId}));
        } else {
            EXPECT_TRUE(stopServer(server));
        }
    }
    setenv("DISPLAY", ownDisplay.c_str(), 1);
    ASSERT_TRUE(started) << "the game's window did not appear";

    EXPECT_EQ(waitForExit(player), status);
    EXPECT_FALSE(player.signalled);
    pumpErrors(player, 200);
    if (ending != windowDestroyed)
        expectedErrors += "quendra-burger: the connection to the X display \"" + server.display + "\" was lost\n";
    EXPECT_EQ(withoutFrameReport(player.errors), expectedErrors);
    pumpOutput(player, 200);
    EXPECT_EQ(consoleText(player), expectedOutput);
    if (!mode.recording && mode.arguments.size() == 2 && mode.arguments[1] == "FILE") {
        const std::string written = readFile(path);
        const size_t last = written.rfind('\n', written.size() >= 2 ? written.size() - 2 : 0);
        const std::string endLine = written.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_TRUE(written.size() > 1 && written.back() == '\n' && endLine.rfind("end ", 0) == 0)
            << "the recording was not finished; it ends with \"" << endLine << "\"";
    }
}

TEST_F(XEndings, EachEndsWithTheStatusOfItsModeAndOneLineAtMost) {
    for (const Mode& mode : modes)
        for (const Ending ending : endings) {
            SCOPED_TRACE(std::string(mode.what) + ", " + endingName(ending));
            runCase(mode, ending);
            stopGame(player);
            stopServer(server);
            player = GameProcess();
            if (HasFatalFailure())
                return;
        }
}

// [SECTION] A window manager that left

// The root names the window manager's check window, which is gone.
bool nameAGoneCheckWindow(Display* display) {
    const Window root = DefaultRootWindow(display);
    Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&gone),
                    1);
    XSync(display, False);
    return true;
}

TEST(StaleWindowManagerCheck, TheGameStartsAnyway) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "run under tests/support/with-xvfb.sh";
    ASSERT_TRUE(nameAGoneCheckWindow(display));
    GameProcess player;
    GameCommand command = builtGame();
    command.captureErrors = true;
    EXPECT_TRUE(startProgram(player, command)) << "the game did not start: " << player.errors;
    EXPECT_TRUE(waitForLine(player, "text-0.ppm Works"));
    EXPECT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
    pumpErrors(player, 200);
    EXPECT_EQ(player.errors, "");
    stopGame(player);
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XCloseDisplay(display);
}

}  // namespace
