// Mouse look on a desktop: under a real window manager (openbox), with another window (xlogo)
// given the keyboard focus, the game leaves the pointer alone: moves over its window stay where
// they go, and the cursor there is the desktop's. With the focus back, mouse look holds the pointer
// again, after a restore too, when openbox's animation still moves the frame as the focus comes
// back. The console and mouse look itself stay as they were, and the view does not turn with a
// pointer that is let go.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "support/elapsed.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/window_shot.h"

namespace {

const int lookCentre = 250;  // the mouse-look centre in window pixels, fixed by the rules
const int moves = 10;        // relative moves of 20 px right from the centre: all inside the window
const int step = 20;

// The test's own connection, for reading the pointer, the focus and the cursor.
struct Desktop {
    Display* display = nullptr;
    GameProcess windowManager, otherWindow, game;
    Window gameWindow = None, otherWindowId = None;
};

bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success && count == 1;
    if (data)
        XFree(data);
    return found;
}

// The pointer in the game window's pixels.
void pointerInWindow(const Desktop& desktop, int& x, int& y) {
    Window root = None, child = None;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    XQueryPointer(desktop.display, desktop.gameWindow, &root, &child, &rootX, &rootY, &x, &y, &mask);
}

bool pointerAt(const Desktop& desktop, int wantX, int wantY) {
    int x = -1, y = -1;
    pointerInWindow(desktop, x, y);
    return x == wantX && y == wantY;
}

Window focusWindow(Display* display) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// The cursor the server shows now: blank when no pixel of it can be seen.
bool cursorIsBlank(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        return false;
    bool blank = true;
    for (int i = 0; i < image->width * image->height; ++i)
        if ((image->pixels[i] >> 24) != 0)
            blank = false;
    XFree(image);
    return blank;
}

// Two rounds of "p", each waited for: after them the game has run at least one idle turn past
// everything sent before, and any warp it asked for has reached the server. A key sent just as the
// window manager hands the focus back is at times never reported to the game (about 1 run in 4
// here), so a round sends "p" again when no report has begun within a few seconds.
bool settle(GameProcess& game) {
    const int resends = 5;
    for (int round = 0; round < 2; ++round) {
        std::string line;
        bool begun = false;
        for (int send = 0; send <= resends && !begun; ++send) {
            if (!sendKey(game, "p"))
                return false;
            begun = nextLine(game, line, 3000);
        }
        if (!begun || !std::regex_match(line, std::regex("[0-9]+"))) {
            ADD_FAILURE() << "expected the statistics' frame count, not \"" << line << "\"";
            return false;
        }
        for (const char* shape : {"Duration Min: -?[0-9]+ - Duration Max: -?[0-9]+", "FPS: [0-9.]+"})
            if (!nextLine(game, line) || !std::regex_match(line, std::regex(shape))) {
                ADD_FAILURE() << "expected a line of the statistics, not \"" << line << "\"";
                return false;
            }
    }
    return true;
}

bool activate(Window window) {
    return runXdotool({"windowactivate", "--sync", std::to_string(window)});
}

class PointerFocus : public testing::Test {
protected:
    void SetUp() override {
        desktop.display = XOpenDisplay(nullptr);
        ASSERT_NE(desktop.display, nullptr) << "run under tests/support/with-xvfb.sh";
        GameCommand windowManager;
        windowManager.words = {"openbox"};
        windowManager.errorFile = "/dev/null";
        windowManager.lineBuffered = false;
        ASSERT_TRUE(launchProgram(desktop.windowManager, windowManager));
        ASSERT_TRUE(waitUntil([this] { return windowManagerRuns(desktop.display); })) << "openbox did not start";
        ASSERT_TRUE(startGame(desktop.game)) << "the game's window did not appear";
        desktop.gameWindow = std::strtoul(desktop.game.windowId.c_str(), nullptr, 10);
        ASSERT_TRUE(waitForLine(desktop.game, "text-0.ppm Works"));
    }
    void TearDown() override {
        stopGame(desktop.game);
        runXdotool({"keyup", "Escape"});  // pressEscape leaves it down, and the next test's press would not count
        stopGame(desktop.otherWindow);
        stopGame(desktop.windowManager);
        if (desktop.display) {
            // openbox leaves the root naming its check window; the next test waits for a new one.
            XDeleteProperty(desktop.display, DefaultRootWindow(desktop.display),
                            XInternAtom(desktop.display, "_NET_SUPPORTING_WM_CHECK", False));
            XCloseDisplay(desktop.display);
        }
    }
    // xlogo, away from the game's window, given the focus by the window manager.
    void focusAnotherWindow() {
        GameCommand xlogo;
        xlogo.words = {"xlogo", "-geometry", "100x100+900+50"};
        xlogo.errorFile = "/dev/null";
        xlogo.lineBuffered = false;
        ASSERT_TRUE(launchProgram(desktop.otherWindow, xlogo));
        std::string found;
        ASSERT_TRUE(waitUntil([&found] { return runCommand("xdotool search --onlyvisible --class xlogo", found) && !found.empty(); }));
        desktop.otherWindowId = std::strtoul(found.c_str(), nullptr, 10);
        ASSERT_TRUE(activate(desktop.otherWindowId));
        ASSERT_TRUE(waitUntil([this] { return focusWindow(desktop.display) == desktop.otherWindowId; }))
            << "the window manager did not give xlogo the focus";
    }
    Desktop desktop;
};

// Mouse look turned on (space) while xlogo has the focus and the pointer stands on the game's
// window away from the centre: the pointer stays where it is, with the desktop's cursor.
TEST_F(PointerFocus, MouseLookTurnedOnWhileAnotherWindowHasTheFocusLeavesThePointer) {
    ASSERT_NO_FATAL_FAILURE(focusAnotherWindow());
    const int awayX = 100, awayY = 120;
    ASSERT_TRUE(runXdotool({"mousemove", "--window", std::to_string(desktop.gameWindow), std::to_string(awayX),
                            std::to_string(awayY)}));
    ASSERT_TRUE(waitUntil([&] { return pointerAt(desktop, awayX, awayY); }));
    ASSERT_TRUE(sendKey(desktop.game, "space"));
    ASSERT_TRUE(waitForLine(desktop.game, "Mouse look on"));
    ASSERT_TRUE(settle(desktop.game));
    int x = -1, y = -1;
    pointerInWindow(desktop, x, y);
    EXPECT_EQ(x, awayX) << "the pointer was warped while xlogo has the focus";
    EXPECT_EQ(y, awayY);
    EXPECT_FALSE(cursorIsBlank(desktop.display)) << "the cursor over the game's window was hidden";
    EXPECT_EQ(focusWindow(desktop.display), desktop.otherWindowId) << "the keys sent to the game moved the focus";
    ASSERT_TRUE(pressEscape(desktop.game));
    EXPECT_EQ(waitForExit(desktop.game), 0);
}

// Minimised with mouse look on, the pointer moved away, and restored: openbox's iconify
// animation (on by default) moves the frame up from the bottom of the screen while the focus
// returns. The pointer must end at the centre, hidden, and mouse look hold it there.
TEST_F(PointerFocus, TakenBackAfterARestoreWhoseAnimationMovesTheFrame) {
    ASSERT_TRUE(sendKey(desktop.game, "space"));
    ASSERT_TRUE(waitForLine(desktop.game, "Mouse look on"));
    ASSERT_TRUE(waitUntil([this] { return pointerAt(desktop, lookCentre, lookCentre); }))
        << "mouse look did not take the pointer to the centre";
    const std::string window = std::to_string(desktop.gameWindow);
    ASSERT_TRUE(runXdotool({"windowminimize", "--sync", window}));
    ASSERT_TRUE(waitUntil([this] { return focusWindow(desktop.display) != desktop.gameWindow; }));
    ASSERT_TRUE(settle(desktop.game));
    ASSERT_TRUE(runXdotool({"mousemove", "50", "50"}));
    ASSERT_TRUE(activate(desktop.gameWindow));
    EXPECT_TRUE(waitUntil([this] { return pointerAt(desktop, lookCentre, lookCentre); }))
        << "the window was restored, and the pointer was not taken back to the centre";
    EXPECT_TRUE(waitUntil([this] { return cursorIsBlank(desktop.display); })) << "the cursor did not hide again";
    ASSERT_TRUE(settle(desktop.game));
    EXPECT_TRUE(pointerAt(desktop, lookCentre, lookCentre)) << "the pointer left the centre again";
    ASSERT_TRUE(runXdotool({"mousemove_relative", "--", std::to_string(step), "0"}));
    EXPECT_TRUE(waitUntil([this] { return pointerAt(desktop, lookCentre, lookCentre); }))
        << "mouse look no longer holds the pointer";
    ASSERT_TRUE(pressEscape(desktop.game));
    EXPECT_EQ(waitForExit(desktop.game), 0);
}

TEST_F(PointerFocus, LetGoWhileAnotherWindowHasTheFocusAndTakenBackWithIt) {
    ASSERT_TRUE(sendKey(desktop.game, "space"));
    ASSERT_TRUE(waitForLine(desktop.game, "Mouse look on"));
    ASSERT_TRUE(waitUntil([this] { return pointerAt(desktop, lookCentre, lookCentre); }))
        << "mouse look did not take the pointer to the centre";
    ASSERT_NO_FATAL_FAILURE(focusAnotherWindow());
    ASSERT_TRUE(settle(desktop.game));
    Image before, after;  // nothing moves on the waiting screen but the camera
    ASSERT_TRUE(takeShot(desktop.game, before));

    for (int k = 1; k <= moves; ++k) {
        ASSERT_TRUE(runXdotool({"mousemove_relative", "--", std::to_string(step), "0"}));
        ASSERT_TRUE(settle(desktop.game));
        int x = -1, y = -1;
        pointerInWindow(desktop, x, y);
        ASSERT_EQ(x, lookCentre + k * step) << "move " << k << ": the pointer was warped while xlogo has the focus";
        ASSERT_EQ(y, lookCentre);
    }
    EXPECT_FALSE(cursorIsBlank(desktop.display)) << "the cursor over the game's window stays hidden";
    ASSERT_TRUE(takeShot(desktop.game, after));
    EXPECT_TRUE(after.samples == before.samples) << "the view turned with a pointer that is not the game's";
    EXPECT_EQ(focusWindow(desktop.display), desktop.otherWindowId) << "the keys sent to the game moved the focus";

    ASSERT_TRUE(activate(desktop.gameWindow));
    EXPECT_TRUE(waitUntil([this] { return pointerAt(desktop, lookCentre, lookCentre); }))
        << "the focus came back, and the pointer was not taken back to the centre";
    EXPECT_TRUE(waitUntil([this] { return cursorIsBlank(desktop.display); })) << "the cursor did not hide again";
    ASSERT_TRUE(runXdotool({"mousemove_relative", "--", std::to_string(step), "0"}));
    EXPECT_TRUE(waitUntil([this] { return pointerAt(desktop, lookCentre, lookCentre); }))
        << "mouse look no longer holds the pointer";

    ASSERT_TRUE(settle(desktop.game));
    ASSERT_TRUE(pressEscape(desktop.game));
    EXPECT_EQ(waitForExit(desktop.game), 0);
    EXPECT_EQ(desktop.game.pending, "");
}

}  // namespace
