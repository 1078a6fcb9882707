// Draws the game's own wire cube offscreen (no display) from each of the cube tests' placements,
// with the game's fixed GL state, and writes each picture to standard output as raw RGB, top row
// first, and the GL version on standard error: what the window test compares with GLUT's cube
// in its window.
#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "app/startup.h"
#include "game/game_state.h"
#include "game/window_size.h"
#include "offscreen/offscreen_context.h"
#include "render/wire_cube.h"
#include "support/cube_placements.h"

int main() {
    if (!openOffscreenContext(windowWidth, windowHeight))
        return 2;
    setFixedGlState();
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));  // the Mesa it ran on
    double startupCamera[16];
    for (int i = 0; i < 16; ++i)
        startupCamera[i] = game.cameraMatrix[i];
    std::vector<unsigned char> rgb(3 * windowWidth * windowHeight);
    for (int i = 0; i < cubePlacementCount; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        placeSceneCube(cubePlacements[i], startupCamera);
        drawGameWireCube(cubePlacements[i].edge);
        glFinish();
        readOffscreenFrame(rgb.data());
        if (std::fwrite(rgb.data(), 1, rgb.size(), stdout) != rgb.size())
            return 1;
    }
    return 0;  // the context left to the process's end, which keeps the driver loaded for the leak check's report
}
