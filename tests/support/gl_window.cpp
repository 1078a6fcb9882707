// gl_window - shared set-up for tests that draw into the game's window.
#include "support/gl_window.h"

#include <GL/freeglut.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/glut_front_end.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "game/game_state.h"
#include "input/input_state.h"

namespace {

bool windowOpen = false;
bool texturesLoaded = false;
double startupCamera[16];

#ifdef __SANITIZE_ADDRESS__
// The GL driver is loaded with the window and unloaded before LeakSanitizer looks at the
// process's memory at exit, which would leave the driver's own leaks without a library name
// to suppress them by. Marking it never to be unloaded keeps its name in the report.
int keepModuleLoaded(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

void keepGlDriverLoaded() {
    dl_iterate_phdr(keepModuleLoaded, nullptr);
}
#else
void keepGlDriverLoaded() {}
#endif

}  // namespace

void openTestWindow() {
    if (windowOpen)
        return;
    static char name[] = "gl-test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    openWindow(&argc, argv);
    useGlutFrontEnd();
    keepGlDriverLoaded();
    setFixedGlState();
    std::copy(game.cameraMatrix, game.cameraMatrix + 16, startupCamera);
    windowOpen = true;
}

void openTestWindowWithTextures() {
    openTestWindow();
    if (texturesLoaded)
        return;
#ifdef QUENDRA_TEXTURE_DIR
    if (chdir(QUENDRA_TEXTURE_DIR) != 0)
        std::perror("chdir to the texture folder");
#endif
    loadTextures();
    texturesLoaded = true;
}

const double* startupCameraMatrix() {
    return startupCamera;
}

void resetKitchenAndInput() {
    GameState& g = game;
    for (BurgerSlot& slot : g.slots)
        slot = BurgerSlot{-1, 0, 0, 0, 0, 0, 0};
    g.level = 1;
    g.sceneSpin = 0;
    g.selectedTool = 0;
    g.pickPending = g.pickX = g.pickY = 0;
    g.hitCount = 0;
    std::copy(startupCamera, startupCamera + 16, g.cameraMatrix);
    g.mouseLook = 0;
    std::fill(g.keyAxis, g.keyAxis + axisCount, 0);
    std::fill(g.cameraSpeed, g.cameraSpeed + axisCount, 0.0);
    g.lookPointerX = g.lookPointerY = 0;
    g.lookDx = g.lookDy = 0;
    g.rightDragging = g.middleDragging = 0;
    g.rightDragStartX = g.rightDragStartY = g.rightDragDx = g.rightDragDy = 0;
    g.middleDragStartX = g.middleDragStartY = 0;
    inputState.frameWanted = false;
    glMatrixMode(GL_MODELVIEW);
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return false;
        glutMainLoopEvent();
    }
    return true;
}
