// pointer - the only place that moves the real pointer or changes the cursor.
#include "input/pointer.h"

#include <GL/glut.h>

#include "input/camera.h"
#include "input/input_state.h"

void setPointerLive(bool live) {
    inputState.pointerLive = live;
}

void showCursor(bool arrow) {
    if (inputState.pointerLive)
        glutSetCursor(arrow ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
}

void warpPointerToCentre() {
    if (inputState.pointerLive)
        glutWarpPointer(lookCentre, lookCentre);
}
