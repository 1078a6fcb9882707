// pointer - the only place that moves the real pointer or changes the cursor.
#include "input/pointer.h"

#include <GL/glut.h>

#include "input/camera.h"

namespace {

bool pointerLive = true;

}  // namespace

void setPointerLive(bool live) {
    pointerLive = live;
}

void showCursor(bool arrow) {
    if (pointerLive)
        glutSetCursor(arrow ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
}

void warpPointerToCentre() {
    if (pointerLive)
        glutWarpPointer(lookCentre, lookCentre);
}
