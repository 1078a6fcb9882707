// display_check - one clear line instead of the toolkit's message when there is no display.
#include "app/display_check.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "app/app_state.h"
#include "app/command_line.h"
#include "game/problems.h"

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
}

void releaseDisplay() {
    if (appState.checkedDisplay)
        XCloseDisplay(appState.checkedDisplay);
    appState.checkedDisplay = nullptr;
}
