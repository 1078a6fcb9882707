// display_check - one clear line instead of the toolkit's message when there is no display, and
// instead of Xlib's dump when the display or the window goes.
#include "app/display_check.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/process_guard.h"
#include "base/monotonic_clock.h"
#include "base/problems.h"
#include "session/session.h"

namespace {

// Another client's destroy is seen by the toolkit and dropped, and a window drawn only on change
// meets no error: the window is looked for this often.
const long long windowLookNs = 100 * 1000 * 1000;

int onXError(Display* display, XErrorEvent* error) {
    DisplayWatch& watch = appState.watch;
    if (watch.ending)
        return 0;
    if (watch.window != 0 && error->resourceid == watch.window) {
        watch.windowGone = true;  // a draw or a look after its destroy; the next turn ends the game
        return 0;
    }
    if (error->error_code == BadWindow)
        return 0;  // another client's window, gone: a frame, or a window manager's stale check window
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    watch.ending = true;
    reportProblem("X error: %s (request %d.%d)", text, error->request_code, error->minor_code);
    endGame(1);
}

// Xlib ends the process itself if this returns, and nothing may use the connection again: the
// session is finished here and the exit skips the handlers that would.
int onConnectionLost(Display* display) {
    appState.watch.ending = true;
    reportProblem("the connection to the X display \"%s\" was lost", DisplayString(display));
    std::fflush(stdout);
    _exit(session().exitStatus(1));
}

// A window manager that ended leaves the root naming its check window, which the toolkit reads
// and fails on. Naming a window that is gone, the property says nothing true, and it goes.
void forgetStaleWindowManagerCheck(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGrabServer(display);  // a window manager starting meanwhile must not lose its new property
    if (XGetWindowProperty(display, root, check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success) {
        const Window named = (data && format == 32 && count == 1) ? *reinterpret_cast<unsigned long*>(data) : None;
        XWindowAttributes attributes;
        if (named != None && !XGetWindowAttributes(display, named, &attributes))
            XDeleteProperty(display, root, check);
    }
    if (data)
        XFree(data);
    XUngrabServer(display);
    XSync(display, False);
}

}  // namespace

void requireDisplay(int argc, char** argv) {
    const char* named = toolkitArgument(argc, argv, "-display");
    const char* environment = std::getenv("DISPLAY");
    if (!named && (!environment || !*environment)) {
        reportProblem("no X display: DISPLAY is not set (run the game in a desktop "
                      "session, or set DISPLAY, e.g. DISPLAY=:0)");
        std::exit(1);
    }
    appState.checkedDisplay = XOpenDisplay(named);
    if (!appState.checkedDisplay) {
        if (named)
            reportProblem("cannot open the X display \"%s\" given by -display "
                          "(DISPLAY is not used then)", named);
        else
            reportProblem("cannot open the X display \"%s\" named by DISPLAY", environment);
        std::exit(1);
    }
    watchDisplay();
    forgetStaleWindowManagerCheck(appState.checkedDisplay);
}

void releaseDisplay() {
    if (appState.checkedDisplay)
        XCloseDisplay(appState.checkedDisplay);
    appState.checkedDisplay = nullptr;
}

void watchDisplay() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onConnectionLost);
}

void watchWindow(Display* display, unsigned long window) {
    appState.watch.display = display;
    appState.watch.window = window;
}

void endIfWindowGone() {
    DisplayWatch& watch = appState.watch;
    if (!watch.display || watch.window == 0)
        return;
    const long long now = monotonicNs();
    if (!watch.windowGone && now >= watch.nextLookNs) {
        watch.nextLookNs = now + windowLookNs;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(watch.display, watch.window, &attributes))
            watch.windowGone = true;
    }
    if (watch.windowGone) {
        watch.ending = true;  // the toolkit's own ending still names the window
        endGame(0);
    }
}
