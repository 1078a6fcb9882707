// A held key acts once: the real game under Xvfb with the server's key repeat on and fast, a key
// held down through XTEST as a real keyboard holds it, the console checked line by line.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/console_lines.h"
#include "support/elapsed.h"
#include "support/game_process.h"
#include "support/screen_board.h"
#include "support/window_shot.h"

// Last: Xlib's macros (Bool, None, Status) would break the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// The server's repeat while a test holds a key: after 200 ms, 30 times a second.
const int repeatDelayMs = 200;
const int repeatIntervalMs = 33;
// Xvfb's own settings, put back afterwards.
const int serverDelayMs = 660;
const int serverIntervalMs = 40;

const int holdMs = 1500;

// xdotool without a window sends through XTEST, to the window with the input focus: the
// server then repeats the key as it repeats a real one. (With a window named it would send
// synthetic events, which the server never repeats.)
bool holdDown(const std::string& key) {
    return runXdotool({"keydown", key});
}

bool letGo(const std::string& key) {
    return runXdotool({"keyup", key});
}

class KeyRepeat : public testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        ASSERT_TRUE(loadGlyphImages(glyphs, missing)) << missing;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server to test in";
        XAutoRepeatOn(display);
        XkbSetAutoRepeatRate(display, XkbUseCoreKbd, repeatDelayMs, repeatIntervalMs);
        // A window of the test's own, beside the game's, that takes the keyboard from it.
        probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 800, 100, 60, 60, 0, 0, 0);
        XSelectInput(display, probe, KeyPressMask | StructureNotifyMask);
        XMapWindow(display, probe);
        XEvent event;
        do
            XWindowEvent(display, probe, StructureNotifyMask, &event);
        while (event.type != MapNotify);
    }

    void TearDown() override {
        stopGame(player);
        if (display) {
            XAutoRepeatOn(display);
            XkbSetAutoRepeatRate(display, XkbUseCoreKbd, serverDelayMs, serverIntervalMs);
            XCloseDisplay(display);
        }
    }

    // The window gets the keyboard, as a click on it would give it; once the server has done
    // it, every key event it makes goes there.
    void focus(Window window) {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }

    // Waits for a key press to reach the test's own window.
    bool probePressed(int timeoutMs = 5000) {
        const Clock::time_point start = Clock::now();
        XEvent event;
        while (msSince(start) < timeoutMs) {
            if (XCheckWindowEvent(display, probe, KeyPressMask, &event))
                return true;
            pollfd ready = {ConnectionNumber(display), POLLIN, 0};
            poll(&ready, 1, 20);
        }
        return false;
    }

    // Reads a row of the board off the screen until it shows the text, or time runs out.
    bool boardShows(int row, const std::string& text, std::string& seen, int timeoutMs = 10000) {
        const Clock::time_point start = Clock::now();
        do {
            Image shot;
            if (!takeShot(player, shot))
                return false;
            seen = readOverlayRow(shot, glyphs, row);
            if (seen == text)
                return true;
            pumpOutput(player, 100);
        } while (msSince(start) < timeoutMs);
        return false;
    }

    Display* display = nullptr;
    Window probe = 0;
    GameProcess player;
    std::vector<Image> glyphs;
};

// "l" held for a second and a half, through some forty repeats of the server, adds its 100
// points once. The game's window then loses the keyboard to the test's own, which goes on
// receiving the repeats (so the key was repeating to the end), and a marker key sent to the game
// is answered: every repeat the game was sent came while the key was down. The release goes to
// the test's window, so the game never sees a repeat arrive after the key went up, which its
// toolkit could take for a new press.
TEST_F(KeyRepeat, HoldingTheScoreKeyAddsAHundredOnce) {
    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    expectStartUpLines(player);
    focus(std::stoul(player.windowId));
    ASSERT_TRUE(holdDown("l"));
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));  // the hold itself, not a wait
    focus(probe);
    EXPECT_TRUE(probePressed()) << "the server does not repeat a held key: this test proves nothing";
    ASSERT_TRUE(sendKey(player, "space"));
    // Before any game "l" shows an order of no burgers and the frozen countdown.
    EXPECT_EQ(expectLine(player), "Burger order at 0 has 0 items");
    EXPECT_EQ(expectLine(player), "Spawn delay time to next burger 2000");
    EXPECT_EQ(expectLine(player), "Mouse look on");
    ASSERT_TRUE(letGo("l"));
    ASSERT_TRUE(sendKey(player, "space"));
    EXPECT_EQ(expectLine(player), "Mouse look off");

    // A new game keeps the score, and its board shows it.
    ASSERT_TRUE(sendKey(player, "o"));
    ConsoleOrder order;
    ASSERT_TRUE(readOrderLines(player, order));
    std::string seen;
    EXPECT_TRUE(boardShows(0, "LVL01 SCORE00100", seen)) << "board row 0 reads \"" << seen << "\"";
}

}  // namespace
