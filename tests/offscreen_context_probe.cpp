// Opens the offscreen context once and says what GL it gave: for the context test's runs in an
// environment of their own (no EGL vendor, DISPLAY unset). Exits 2 when none could be had.
#include <GL/gl.h>

#include <cstdio>

#include "offscreen/offscreen_context.h"

int main() {
    if (!openOffscreenContext(64, 48))
        return 2;
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return 0;  // the context left to the process's end, which keeps the driver loaded for the leak check's report
}
