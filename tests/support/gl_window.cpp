// gl_window - shared set-up for tests that draw into the game's window.
#include "support/gl_window.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "assets/textures.h"
#include "game/game_state.h"

namespace {

bool windowOpen = false;
bool texturesLoaded = false;
double startupCamera[16];

}  // namespace

void openTestWindow() {
    if (windowOpen)
        return;
    static char name[] = "gl-test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    openWindow(&argc, argv);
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
    if (g.mouseLook)
        glutPassiveMotionFunc(nullptr);
    g.mouseLook = 0;
    std::fill(g.keyAxis, g.keyAxis + axisCount, 0);
    std::fill(g.cameraSpeed, g.cameraSpeed + axisCount, 0.0);
    g.lookPointerX = g.lookPointerY = 0;
    g.lookDx = g.lookDy = 0;
    g.rightDragging = g.middleDragging = 0;
    g.rightDragStartX = g.rightDragStartY = g.rightDragDx = g.rightDragDy = 0;
    g.middleDragStartX = g.middleDragStartY = 0;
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
