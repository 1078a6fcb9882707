// callbacks - toolkit events become input records for the loop (loop/turn), which drains them where
// the toolkit delivered the event, so live play meets its handlers exactly when it always did.
#include "app/callbacks.h"

#include <GL/glut.h>

#include <unistd.h>

#include "app/display_check.h"
#include "app/glut_front_end.h"
#include "app/process_guard.h"
#include "app/window_limits.h"
#include "input/input_queue.h"
#include "loop/turn.h"

namespace {

// The toolkit's numbers for the buttons reach the handlers as they are, and recordings keep them.
static_assert(GLUT_LEFT_BUTTON == leftButton && GLUT_MIDDLE_BUTTON == middleButton && GLUT_RIGHT_BUTTON == rightButton,
              "the handlers' buttons are the toolkit's");
static_assert(GLUT_DOWN == buttonDown && GLUT_UP == buttonUp, "the handlers' button states are the toolkit's");

// One event from the window, queued and handed on at once.
void fromWindowEvent(InputKind kind, int a, int b, int c = 0, int d = 0) {
    takeWindowEvent(InputRecord{kind, {a, b, c, d}, fromWindow});
}

void onKeyDown(unsigned char key, int x, int y) {
    fromWindowEvent(inputKeyDown, key, x, y);
}

void onKeyUp(unsigned char key, int x, int y) {
    fromWindowEvent(inputKeyUp, key, x, y);
}

void onButton(int button, int state, int x, int y) {
    fromWindowEvent(inputButton, button, state, x, y);
}

void onDrag(int x, int y) {
    fromWindowEvent(inputDrag, x, y);
}

void onPassive(int x, int y) {
    fromWindowEvent(inputPassive, x, y);
}

void onReshape(int width, int height) {
    holdWindowWithinDrawable(width, height);
    fromWindowEvent(inputReshape, width, height);
}

void onIdle() {
    endOnSignal();
    endIfWindowGone();
    if (runTurn() == turnHolding)
        usleep(10000);  // the last frame held: nothing more to do until Escape or the window's close
}

}  // namespace

void registerCallbacks() {
    useGlutFrontEnd();
    glutIdleFunc(onIdle);
    glutDisplayFunc(runDisplay);
    glutKeyboardFunc(onKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutSetKeyRepeat(GLUT_KEY_REPEAT_OFF);
    glutMouseFunc(onButton);
    glutMotionFunc(onDrag);
    glutPassiveMotionFunc(onPassive);
    glutReshapeFunc(onReshape);
}
