// The X error handler of the game's watch on its display, in a process of its own for each case:
// which errors end the game, with what status and what line, and which are let pass.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "app/display_check.h"

namespace {

struct ErrorCase {
    const char* what;
    void (*request)(Display* display, Window own);  // a request that the server refuses
    int status;               // the status the process ends with
    const char* errors;       // standard error, as a pattern of the whole
};

// A pixmap freed twice: the server answers BadPixmap to request 54 (FreePixmap).
void freeAPixmapTwice(Display* display, Window) {
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 1, 1, DefaultDepth(display, 0));
    XFreePixmap(display, pixmap);
    XFreePixmap(display, pixmap);
}

// A window of another client, gone: a frame, or a window manager's check window.
void lookAtAGoneWindow(Display* display, Window) {
    const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, other);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, other, &attributes);
}

// The game's own window destroyed by another client, then drawn on: the next look ends the game
// as a closed window does.
void drawOnTheOwnWindowGone(Display* display, Window own) {
    Display* other = XOpenDisplay(nullptr);
    XDestroyWindow(other, own);
    XSync(other, False);
    XClearWindow(display, own);
}

const ErrorCase errorCases[] = {
    {"another error", freeAPixmapTwice, 1, "^quendra-burger: X error: BadPixmap \\(invalid Pixmap parameter\\) \\(request 54\\.0\\)\n$"},
    {"a gone window of another client", lookAtAGoneWindow, 7, "^$"},
    {"the game's window gone", drawOnTheOwnWindowGone, 0, "^$"},
};

// Ends with 7 when the error was let pass and the window is there.
[[noreturn]] void runCase(const ErrorCase& row) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::exit(99);
    watchDisplay();
    const Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    watchWindow(display, own);
    row.request(display, own);
    XSync(display, False);
    endIfWindowGone();
    std::exit(7);
}

TEST(XErrors, EachEndsTheGameOrIsLetPass) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const ErrorCase& row : errorCases) {
        SCOPED_TRACE(row.what);
        EXPECT_EXIT(runCase(row), testing::ExitedWithCode(row.status), row.errors);
    }
}

}  // namespace
