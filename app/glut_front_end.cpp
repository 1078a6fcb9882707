// glut_front_end - GLUT's calls, each where the loop, render/ or input/ asks for one.
#include "app/glut_front_end.h"

#include <GL/glut.h>

#include "app/frame_pacing.h"
#include "app/process_guard.h"
#include "app/window_limits.h"
#include "app/window_queries.h"
#include "loop/front_end.h"

namespace {

// Any shape other than the arrow and the hidden one falls through to GLUT_CURSOR_INHERIT, the
// parent window's cursor.
void setCursor(PointerCursor shape) {
    if (shape == cursorArrow)
        glutSetCursor(GLUT_CURSOR_LEFT_ARROW);
    else
        glutSetCursor(shape == cursorHidden ? GLUT_CURSOR_NONE : GLUT_CURSOR_INHERIT);
}

}  // namespace

void useGlutFrontEnd() {
    FrontEnd glut;
    glut.showFrame = glutSwapBuffers;
    // Only marks the window for redisplay, so several requests before the next display pass still
    // draw one frame.
    glut.requestFrame = glutPostRedisplay;
    glut.endGame = endGame;
    glut.recordedTimeReached = recordedTimeReached;
    glut.waitForFrameSlot = waitForFrameSlot;
    // Pairs with waitForFrameSlot, which reads and clears the flags set here; without it, the turn
    // after a selection pass could wait out a period before its frame.
    glut.noteDisplayPass = noteDisplayPass;
    glut.drawing.currentContext = glutGetWindow;
    glut.drawing.wireCube = glutWireCube;
    glut.window.setCursor = setCursor;
    glut.window.warpPointer = glutWarpPointer;
    glut.window.followWindowSize = followWindowSize;
    glut.window.hasKeyboardFocus = windowHasKeyboardFocus;
    glut.window.viewablePlace = viewableWindowPlace;
    glut.window.pointerPlace = pointerInWindow;
    useFrontEnd(glut);
}
