// handlers - what the keys and buttons do; the idle turn and the display pass act on it.
#include "input/handlers.h"

#include <cstdio>

#include "game/frame_stats.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "input/camera.h"
#include "input/input_queue.h"
#include "input/input_state.h"
#include "input/pointer.h"

namespace {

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

// A right or middle press starts a drag at the press point; the release ends it and clears
// the offsets that the drag drove the camera with.
void pressOrReleaseDrag(bool down, int x, int y, int& dragging, int& startX, int& startY, int& offsetX,
                        int& offsetY) {
    dragging = down ? 1 : 0;
    if (down) {
        startX = x;
        startY = y;
    } else {
        offsetX = 0;
        offsetY = 0;
    }
}

// Offsets from the press point, y positive upward.
void measureDrag(int x, int y, int startX, int startY, int& offsetX, int& offsetY) {
    offsetX = x - startX;
    offsetY = startY - y;
}

// The display pass that shows what the handler did, asked of the loop (takeFrameRequest).
void askForFrame() {
    inputState.frameWanted = true;
}

}  // namespace

bool takeFrameRequest() {
    const bool wanted = inputState.frameWanted;
    inputState.frameWanted = false;
    return wanted;
}

void toggleMouseLook() {
    GameState& g = game;
    if (g.mouseLook) {
        g.mouseLook = 0;
        std::printf("Mouse look off\n");
        showArrowCursor(true);
    } else {
        g.mouseLook = 1;
        std::printf("Mouse look on\n");
        showArrowCursor(false);
        warpPointerToCentre();
        g.lookPointerX = lookCentre;
        g.lookPointerY = lookCentre;
    }
}

void handleKeyDown(unsigned char key, int, int) {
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
    askForFrame();
}

void handleKeyUp(unsigned char key, int, int) {
    if (findFlyKey(key) != nullptr && game.mouseLook)
        game.keyAxis[findFlyKey(key)->axis] = 0;
    askForFrame();
}

void handleMouseButton(int button, int state, int x, int y) {
    GameState& g = game;
    const bool down = state == buttonDown;
    if (button == leftButton && down) {
        g.pickX = x;
        g.pickY = y;
        g.pickPending = 1;
        askForFrame();
    } else if (button == middleButton) {
        pressOrReleaseDrag(down, x, y, g.middleDragging, g.middleDragStartX, g.middleDragStartY, g.lookDx, g.lookDy);
    } else if (button == rightButton) {
        pressOrReleaseDrag(down, x, y, g.rightDragging, g.rightDragStartX, g.rightDragStartY, g.rightDragDx,
                           g.rightDragDy);
    }
}

void handleMouseDrag(int x, int y) {
    GameState& g = game;
    if (g.rightDragging)
        measureDrag(x, y, g.rightDragStartX, g.rightDragStartY, g.rightDragDx, g.rightDragDy);
    if (g.middleDragging)
        measureDrag(x, y, g.middleDragStartX, g.middleDragStartY, g.lookDx, g.lookDy);
    // While a button is held the toolkit reports movements here, not to the passive handler.
    if (g.mouseLook)
        handlePassiveMotion(x, y);
}

void handlePassiveMotion(int x, int y) {
    game.lookPointerX = x;
    game.lookPointerY = y;
}
