// handlers - what the keys and buttons do; the idle turn and the display pass act on it.
#include "input/handlers.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

#include "app/frame_clock.h"
#include "game/game_state.h"
#include "game/new_game.h"

namespace {

const int escapeKey = 27;

// The flying keys: which axis each sets while mouse look is on, and to what.
struct FlyKey {
    unsigned char key;
    int axis;
    int direction;
};

const FlyKey flyKeys[] = {
    {'w', axisForward, +1}, {'x', axisForward, -1}, {'d', axisStrafe, +1},  {'a', axisStrafe, -1},
    {'z', axisVertical, +1}, {'c', axisVertical, -1}, {'e', axisRoll, +1}, {'q', axisRoll, -1},
};

const FlyKey* findFlyKey(unsigned char key) {
    for (const FlyKey& fly : flyKeys)
        if (fly.key == key)
            return &fly;
    return nullptr;
}

}  // namespace

void toggleMouseLook() {
    GameState& g = game;
    if (g.mouseLook) {
        g.mouseLook = 0;
        std::printf("Mouse look off\n");
        glutSetCursor(GLUT_CURSOR_LEFT_ARROW);
        glutPassiveMotionFunc(nullptr);
    } else {
        g.mouseLook = 1;
        std::printf("Mouse look on\n");
        glutSetCursor(GLUT_CURSOR_NONE);
        glutWarpPointer(250, 250);
        glutPassiveMotionFunc(handlePassiveMotion);
        g.lookPointerX = 250;
        g.lookPointerY = 250;
    }
}

void handleKeyDown(unsigned char key, int, int) {
    if (key == escapeKey)
        std::exit(0);
    if (const FlyKey* fly = findFlyKey(key)) {
        if (game.mouseLook)
            game.keyAxis[fly->axis] = fly->direction;
    } else if (key == ' ') {
        toggleMouseLook();
    } else if (key == 'l') {
        addBonusPoints();
    } else if (key == 'o') {
        startNewGame();
    } else if (key == 'p') {
        printStatistics();
    }
    glutPostRedisplay();
}

void handleKeyUp(unsigned char key, int, int) {
    if (findFlyKey(key) != nullptr && game.mouseLook)
        game.keyAxis[findFlyKey(key)->axis] = 0;
    glutPostRedisplay();
}

void handleMouseButton(int button, int state, int x, int y) {
    GameState& g = game;
    const bool down = state == GLUT_DOWN;
    if (button == GLUT_LEFT_BUTTON && down) {
        g.pickX = x;
        g.pickY = y;
        g.pickPending = 1;
        glutPostRedisplay();
    } else if (button == GLUT_MIDDLE_BUTTON) {
        g.middleDragging = down ? 1 : 0;
        if (down) {
            g.middleDragStartX = x;
            g.middleDragStartY = y;
        } else {
            g.lookDx = 0;
            g.lookDy = 0;
        }
    } else if (button == GLUT_RIGHT_BUTTON) {
        g.rightDragging = down ? 1 : 0;
        if (down) {
            g.rightDragStartX = x;
            g.rightDragStartY = y;
        } else {
            g.rightDragDx = 0;
            g.rightDragDy = 0;
        }
    }
}

void handleMouseDrag(int x, int y) {
    GameState& g = game;
    if (g.rightDragging) {
        g.rightDragDy = g.rightDragStartY - y;
        g.rightDragDx = x - g.rightDragStartX;
    }
    if (g.middleDragging) {
        g.lookDx = x - g.middleDragStartX;
        g.lookDy = g.middleDragStartY - y;
    }
}

void handlePassiveMotion(int x, int y) {
    game.lookPointerX = x;
    game.lookPointerY = y;
}
