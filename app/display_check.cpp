// display_check - one clear line instead of the toolkit's message when there is no display.
#include "app/display_check.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Display* checked = nullptr;  // open from the check until the window is

// The display named on the command line the way glutInit reads it, or null.
const char* displayArgument(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0)
            return argv[i + 1];
    return nullptr;
}

}  // namespace

void requireDisplay(int argc, char** argv) {
    const char* named = displayArgument(argc, argv);
    const char* environment = std::getenv("DISPLAY");
    if (!named && (!environment || !*environment)) {
        std::fprintf(stderr, "quendra-burger: no X display: DISPLAY is not set (run the game in a desktop "
                             "session, or set DISPLAY, e.g. DISPLAY=:0)\n");
        std::exit(1);
    }
    checked = XOpenDisplay(named);
    if (!checked) {
        if (named)
            std::fprintf(stderr, "quendra-burger: cannot open the X display \"%s\" given by -display "
                                 "(DISPLAY is not used then)\n", named);
        else
            std::fprintf(stderr, "quendra-burger: cannot open the X display \"%s\" named by DISPLAY\n",
                         environment);
        std::exit(1);
    }
}

void releaseDisplay() {
    if (checked)
        XCloseDisplay(checked);
    checked = nullptr;
}
