// A window made larger than the game can draw: with no window manager to hold it, the X server
// grants any size asked for. The game must play on through it, take the window back to the
// driver's largest (either side alone too), end with 0 on Escape, and record the size as the
// window system reported it, in a recording that replays to the same console.
// Asked for at start-up, such a size is shrunk to the driver's largest before the window opens.
// And -geometry under a real window manager (openbox): an offset from the right or the bottom
// keeps the frame's edge there.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"

namespace {

// The largest viewport the driver reports to a context of the test's own, held to the 32767 of X.
void driverLimit(int& width, int& height) {
    width = height = 0;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "run under tests/support/with-xvfb.sh";
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 1, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    ASSERT_NE(visual, nullptr);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 1, 1, visual->depth);
    const GLXPixmap drawable = glXCreateGLXPixmap(display, visual, pixmap);
    ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
    GLint dimensions[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    glXMakeCurrent(display, None, nullptr);
    glXDestroyGLXPixmap(display, drawable);
    XFreePixmap(display, pixmap);
    glXDestroyContext(display, context);
    XFree(visual);
    XCloseDisplay(display);
    width = std::min(int(dimensions[0]), 32767);
    height = std::min(int(dimensions[1]), 32767);
}

struct SizeCase {
    const char* name;
    int width, height;  // asked for with xdotool
};

// The three sizes that ended the game once: a crash in the driver, or an X error from the image
// transfer of the swap; and either side alone too large, which must be shrunk as well.
const SizeCase sizeCases[] = {{"Side32767", 32767, 32767}, {"Side60000", 60000, 60000}, {"Side40000", 40000, 40000},
                              {"OnlyTheWidth", 40000, 600}, {"OnlyTheHeight", 600, 40000}};

class HugeWindow : public testing::TestWithParam<SizeCase> {
protected:
    void TearDown() override {
        stopGame(recorder);
        stopGame(player);
    }
    ScratchFolder folder{"quendra-window-size"};
    GameProcess recorder, player;
};

GameCommand gameWith(const std::vector<std::string>& arguments) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), arguments.begin(), arguments.end());
    command.captureErrors = true;
    return command;
}

TEST_P(HugeWindow, ThePlayGoesOnAndTheRecordingKeepsTheReportedSize) {
    const std::string recording = folder.file("huge.rec");
    const std::string width = std::to_string(GetParam().width), height = std::to_string(GetParam().height);
    ASSERT_TRUE(startProgram(recorder, gameWith({"--record", recording})));
    ASSERT_TRUE(waitForLine(recorder, "text-0.ppm Works"));
    ASSERT_TRUE(sendKey(recorder, "o"));
    ASSERT_TRUE(waitForLine(recorder, "Spawn delay time to next burger 2000"));
    ASSERT_TRUE(runXdotool({"windowsize", recorder.windowId, width, height}));
    EXPECT_TRUE(fileGetsLine(recording, "window [0-9]+ " + width + " " + height, 20000))
        << "the recording does not hold the size the window system reported";
    // The first burger comes 2000 ms after "o", and turns go on: the game played on through the resize.
    EXPECT_TRUE(waitForLine(recorder, "Burger spawned in slot 0", 20000)) << recorder.errors;
    EXPECT_TRUE(fileGetsLineAfter(recording, "window [0-9]+ " + width + " " + height, "check [0-9]+ [0-9]+", 20000));
    // And the window is taken back to what the driver draws, each side on its own.
    int largestWidth = 0, largestHeight = 0;
    ASSERT_NO_FATAL_FAILURE(driverLimit(largestWidth, largestHeight));
    const std::string held = "Geometry: " + std::to_string(std::min(GetParam().width, largestWidth)) + "x" +
                             std::to_string(std::min(GetParam().height, largestHeight)) + "\n";
    std::string shape;
    const Clock::time_point start = Clock::now();
    while ((!runCommand("xdotool getwindowgeometry " + recorder.windowId, shape) || shape.find(held) == std::string::npos) &&
           msSince(start) < 20000)
        usleep(50000);
    EXPECT_NE(shape.find(held), std::string::npos) << shape;
    ASSERT_TRUE(pressEscape(recorder));
    EXPECT_EQ(waitForExit(recorder), 0);
    EXPECT_FALSE(recorder.signalled);
    pumpErrors(recorder, 100);
    EXPECT_EQ(recorder.errors, "");
    EXPECT_TRUE(fileGetsLine(recording, "end [0-9]+", 0)) << "the recording lost its end line";
    ASSERT_TRUE(startProgram(player, gameWith({"--replay", recording, "--replay-speed", "max"})));
    EXPECT_EQ(waitForExit(player, 120000), 0) << player.errors;
    pumpErrors(player, 100);
    EXPECT_EQ(consoleText(player), consoleText(recorder));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugeWindow, testing::ValuesIn(sizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// A size asked for with -geometry at start-up. Either side alone beyond the limit is shrunk.
struct StartSizeCase {
    const char* name;
    int width, height;
};

// The sizes that crashed the driver at the first swap, or made the X server refuse the window
// (BadValue: X has 16 bits for a side, and 65536 is 0 there).
const StartSizeCase startSizeCases[] = {
    {"Side32767", 32767, 32767}, {"Side32768", 32768, 32768}, {"Side65535", 65535, 65535},
    {"Side99999", 99999, 99999}, {"Side40000", 40000, 40000}, {"Side65536", 65536, 65536},
    {"OnlyTheWidth", 40000, 600}, {"OnlyTheHeight", 600, 40000},
};

class HugeWindowAtStart : public testing::TestWithParam<StartSizeCase> {
protected:
    void TearDown() override { stopGame(game); }
    ScratchFolder folder{"quendra-start-size"};
    GameProcess game;
};

TEST_P(HugeWindowAtStart, ShrunkBeforeItOpensAndTheRecordingKept) {
    const StartSizeCase& row = GetParam();
    int largestWidth = 0, largestHeight = 0;
    ASSERT_NO_FATAL_FAILURE(driverLimit(largestWidth, largestHeight));
    ASSERT_GE(largestWidth, 1280) << "GL asks a driver to draw at least the screen";
    const int width = std::min(row.width, largestWidth), height = std::min(row.height, largestHeight);
    const std::string recording = folder.file("start.rec");
    const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
    ASSERT_TRUE(startProgram(game, gameWith({"--record", recording, "-geometry", size})));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works")) << game.errors;
    std::string shape;
    ASSERT_TRUE(runCommand("xdotool getwindowgeometry " + game.windowId, shape));
    EXPECT_NE(shape.find("Geometry: " + std::to_string(width) + "x" + std::to_string(height) + "\n"), std::string::npos)
        << shape;
    ASSERT_TRUE(sendKey(game, "o"));
    EXPECT_TRUE(waitForLine(game, "Spawn delay time to next burger 2000", 60000)) << game.errors;
    EXPECT_TRUE(fileGetsLine(recording, "window [0-9]+ " + std::to_string(width) + " " + std::to_string(height), 20000))
        << "the recording does not hold the size the window opened at";
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game, 60000), 0);
    EXPECT_FALSE(game.signalled);
    pumpErrors(game, 100);
    EXPECT_EQ(game.errors, "");
    EXPECT_TRUE(fileGetsLine(recording, "end [0-9]+", 0)) << "the recording lost its end line";
    EXPECT_TRUE(fileGetsLine(recording, "key [0-9]+ down 111 .*", 0)) << "the recording lost the o pressed";
    // The first size the window system reported is the shrunk one: the window opened at it.
    const std::string text = readFile(recording);
    const std::size_t first = text.find("\nwindow ");
    ASSERT_NE(first, std::string::npos);
    const std::string line = text.substr(first + 1, text.find('\n', first + 1) - first - 1);
    EXPECT_TRUE(std::regex_match(line, std::regex("window [0-9]+ " + std::to_string(width) + " " + std::to_string(height))))
        << line;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugeWindowAtStart, testing::ValuesIn(startSizeCases),
                         [](const testing::TestParamInfo<StartSizeCase>& info) { return std::string(info.param.name); });

// What an indirect context on that server answers for the largest viewport.
void indirectLimit(const std::string& name, bool& indirect, GLint dimensions[2]) {
    Display* display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr);
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 1, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    ASSERT_NE(visual, nullptr);
    GLXContext context = glXCreateContext(display, visual, nullptr, False);
    ASSERT_NE(context, nullptr) << "the server gives no indirect context";
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 1, 1, visual->depth);
    const GLXPixmap drawable = glXCreateGLXPixmap(display, visual, pixmap);
    ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
    indirect = !glXIsDirect(display, context);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    glXMakeCurrent(display, None, nullptr);
    glXDestroyGLXPixmap(display, drawable);
    XFreePixmap(display, pixmap);
    glXDestroyContext(display, context);
    XFree(visual);
    XCloseDisplay(display);
}

// -indirect on a server that allows it: the context's largest viewport comes back as 0 or as noise,
// which no driver that draws the game can mean. The window keeps its size and the game plays on.
TEST(IndirectContext, AViewportLimitOfNoneIsNotTrusted) {
    GameProcess server, game;
    std::string display;
    ASSERT_TRUE(startXServer(server, display, {"+iglx", "-noreset"})) << "Xvfb +iglx did not start";
    bool indirect = false;
    GLint dimensions[2] = {-1, -1};
    ASSERT_NO_FATAL_FAILURE(indirectLimit(display, indirect, dimensions));
    EXPECT_TRUE(indirect) << "the context asked for indirect is direct";
    std::cout << "an indirect context's largest viewport: " << dimensions[0] << " x " << dimensions[1] << "\n";

    const ScratchFolder folder("quendra-indirect");
    const std::string recording = folder.file("indirect.rec");
    GameCommand command = gameWith({"-indirect", "--record", recording});
    command.environment = {"DISPLAY=" + display};
    ASSERT_TRUE(launchProgram(game, command));
    EXPECT_TRUE(waitForLine(game, "text-0.ppm Works", 30000)) << game.errors;
    EXPECT_TRUE(fileGetsLineAfter(recording, "window [0-9]+ 500 500", "check [0-9]+ [0-9]+", 20000))
        << "no turn after the window's first size: " << game.errors;
    Display* connection = XOpenDisplay(display.c_str());
    ASSERT_NE(connection, nullptr);
    const ProgramRun found = runProgram({"xdotool", "search", "--name", "Quendra Burger Simulator"}, ".",
                                        {"DISPLAY=" + display});
    ASSERT_EQ(found.status, 0);
    XSizeHints hints = {};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(connection, std::strtoul(found.output.c_str(), nullptr, 10), &hints, &supplied), 0);
    EXPECT_GE(hints.max_width, 1280) << "the window manager is told a largest size smaller than the screen";
    EXPECT_GE(hints.max_height, 1024);
    XCloseDisplay(connection);
    ASSERT_EQ(kill(game.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(game), 128 + SIGTERM);
    pumpErrors(game, 100);
    EXPECT_EQ(game.errors.find("X Error"), std::string::npos) << game.errors;
    EXPECT_TRUE(fileGetsLine(recording, "end [0-9]+", 0)) << "the recording lost its end line";
    stopGame(game);
    kill(server.pid, SIGTERM);
    waitForExit(server);
    stopGame(server);
}

const int screenWidth = 1280, screenHeight = 1024;  // tests/support/with-xvfb.sh
const int leftToTheManager = -1;

// A -geometry and the frame's edges it names in screen pixels (leftToTheManager for those it does
// not), with the window's size.
struct PlaceCase {
    const char* name;
    const char* geometry;
    int width, height;
    int left, top, right, bottom;
};

const PlaceCase placeCases[] = {
    {"FromTheLeftAndTheTop", "+30+40", 500, 500, 30, 40, leftToTheManager, leftToTheManager},
    {"FromTheBottom", "+0-0", 500, 500, 0, leftToTheManager, leftToTheManager, screenHeight},
    {"FromTheLowerRight", "-0-0", 500, 500, leftToTheManager, leftToTheManager, screenWidth, screenHeight},
    {"FromTheRight", "-10+10", 500, 500, leftToTheManager, 10, screenWidth - 10, leftToTheManager},
    {"FromTheRightWithASize", "300x300-50+60", 300, 300, leftToTheManager, 60, screenWidth - 50, leftToTheManager},
    {"TheBuiltInSizeNamed", "500x500-0-0", 500, 500, leftToTheManager, leftToTheManager, screenWidth, screenHeight},
    {"FromTheBottomWithASize", "200x100+70-20", 200, 100, 70, leftToTheManager, leftToTheManager, screenHeight - 20},
};

// The frame's edges on the screen: the window's place on the root and the frame's extents.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    bool framed = false;  // the window manager has given its extents
};

Frame frameOf(Display* display, Window window) {
    Frame frame;
    Window root = None, child = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return frame;
    frame.width = int(width);
    frame.height = int(height);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    long sides[4] = {0, 0, 0, 0};  // left, right, top, bottom
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success && count == 4) {
        std::copy(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + 4, sides);
        frame.framed = true;
    }
    if (data)
        XFree(data);
    frame.left = x - int(sides[0]);
    frame.right = x + int(width) + int(sides[1]);
    frame.top = y - int(sides[2]);
    frame.bottom = y + int(height) + int(sides[3]);
    return frame;
}

bool frameAsNamed(const Frame& frame, const PlaceCase& row) {
    const auto at = [](int edge, int wanted) { return wanted == leftToTheManager || edge == wanted; };
    return frame.framed && frame.width == row.width && frame.height == row.height && at(frame.left, row.left) &&
           at(frame.top, row.top) && at(frame.right, row.right) && at(frame.bottom, row.bottom);
}

std::string shown(const Frame& frame) {
    return "frame left " + std::to_string(frame.left) + ", top " + std::to_string(frame.top) + ", right " +
           std::to_string(frame.right) + ", bottom " + std::to_string(frame.bottom) + ", window " +
           std::to_string(frame.width) + " x " + std::to_string(frame.height) + (frame.framed ? "" : ", no frame yet");
}

// openbox for the whole table; its check property is taken off the root when it goes, so that a
// later start finds no window manager rather than a stale one.
class PlacedUnderAWindowManager : public testing::TestWithParam<PlaceCase> {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(startWindowManager(windowManager)) << "openbox did not start";
    }
    static void TearDownTestSuite() {
        stopGame(windowManager);
        runProgram({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
    }
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        stopGame(game);
        if (display)
            XCloseDisplay(display);
    }
    static GameProcess windowManager;
    Display* display = nullptr;
    GameProcess game;
};

GameProcess PlacedUnderAWindowManager::windowManager;

TEST_P(PlacedUnderAWindowManager, TheFrameKeepsTheEdgesTheGeometryNames) {
    const PlaceCase& row = GetParam();
    ASSERT_TRUE(startProgram(game, gameWith({"-geometry", row.geometry})));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    const Window window = std::strtoul(game.windowId.c_str(), nullptr, 10);
    Frame frame;
    const Clock::time_point start = Clock::now();
    while (!frameAsNamed(frame = frameOf(display, window), row) && msSince(start) < 20000)
        usleep(20000);
    EXPECT_TRUE(frameAsNamed(frame, row)) << shown(frame);
    // openbox gives a new window the focus only at times; the key goes to a focused window.
    ASSERT_TRUE(runXdotool({"windowactivate", "--sync", game.windowId}));
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    runXdotool({"keyup", "Escape"});  // a key held into the next start would reach it as a repeat
}

INSTANTIATE_TEST_SUITE_P(Geometries, PlacedUnderAWindowManager, testing::ValuesIn(placeCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
