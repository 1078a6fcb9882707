// gl_window - shared set-up for tests that draw into the game's window.
#include "support/gl_window.h"

#include <GL/glut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "assets/textures.h"
#include "game/game_state.h"

namespace {

bool windowOpen = false;
bool texturesLoaded = false;

}  // namespace

void openTestWindow() {
    if (windowOpen)
        return;
    static char name[] = "gl-test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    openWindow(&argc, argv);
    setFixedGlState();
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

void readPixel(int x, int y, unsigned char rgb[3]) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void resetKitchen() {
    for (BurgerSlot& slot : game.slots)
        slot = BurgerSlot{-1, 0, 0, 0, 0, 0, 0};
    game.level = 1;
    game.sceneSpin = 0;
    game.mouseLook = 0;
    game.pickPending = 0;
    game.selectedTool = 0;
}
