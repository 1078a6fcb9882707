// driver_check - the game cannot fix the driver, but it can tell the player what to install.
#include "app/driver_check.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

// Finds the Mesa release inside the GL version text and prints one line on standard error when its
// major number is below 25; a null text or one without a Mesa release gives no warning.
bool losesMemoryOnPicks(const char* glVersion) {
    if (glVersion == nullptr)
        return false;
    const char* mesa = std::strstr(glVersion, "Mesa ");
    int major = 0;
    int minor = 0;
    // The 5 skips "Mesa " itself: "Mesa 22.3.6" reads as 22 and 3, and the caller warns. Both
    // numbers must parse, though only the major one decides.
    if (mesa == nullptr || std::sscanf(mesa + 5, "%d.%d", &major, &minor) != 2)
        return false;
    return major < 25;
}

void warnAboutDriver() {
    // Without a current context glGetString returns null, which the check below takes as no
    // warning.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!losesMemoryOnPicks(version))
        return;
    std::fprintf(stderr,
                 "Known issue: this OpenGL driver (%s) loses about 0.15 MB of memory at every left click; "
                 "install Mesa 25.0 or newer (on Debian 12 from bookworm-backports) for long sessions.\n",
                 version);
}
