// callbacks - toolkit events become input records; the queue is drained where the toolkit
// delivered the event, so live play meets its handlers exactly when it always did.
#include "app/callbacks.h"

#include <GL/glut.h>

#include <unistd.h>

#include <chrono>

#include "app/app_state.h"
#include "app/frame_pacing.h"
#include "app/gl_error_check.h"
#include "app/idle_turn.h"
#include "app/process_guard.h"
#include "app/startup.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "input/input_queue.h"
#include "input/input_state.h"
#include "render/display.h"
#include "session/session.h"

namespace {

using Steady = std::chrono::steady_clock;

const int escapeKey = 27;  // quits the game; in a replay, the recorded one ends the recording

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// One event from the window, queued and handed on at once.
void fromWindowEvent(InputKind kind, int a, int b, int c = 0, int d = 0) {
    const Steady::time_point start = Steady::now();
    queueInput(InputRecord{kind, {a, b, c, d}, fromWindow});
    drainInput();
    noteSessionWork(sessionWorkInput, secondsSince(start));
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

// The warm-up's unseen passes (drawing work of the display pass) come right after the first frame
// shown, so that the window shows its first picture at once (nothing moves before "o"); a
// selection pass before any frame still comes after them.
void warmUpOnce() {
    if (!appState.warmedUp)
        warmUpDrawing();
    appState.warmedUp = true;
}

void onDisplay() {
    const bool picks = game.pickPending != 0;
    const Steady::time_point start = Steady::now();
    if (picks)
        warmUpOnce();
    handleDisplay();
    checkGlErrors();
    warmUpOnce();
    noteSessionWork(sessionWorkDisplay, secondsSince(start));
    noteDisplayPass(!picks);
}

// A replay's recording over (its end, or its recorded Escape): the session's report, then the end
// of the game, or its last frame held until Escape or the window's close.
void endOfRecording() {
    finishSession();
    if (!appState.holdAtReplayEnd)
        endGame(0);
    appState.holding = true;
    glutPostRedisplay();  // the last frame, drawn once more and then held
}

// A replay's input of this turn, then its selection pass at once: the pick must not wait for a
// display pass, which a covered or unmapped window never gets. Live, the display pass that
// follows the click has always run before this point, so nothing is pending here.
void takeRecordedInput() {
    const Steady::time_point start = Steady::now();
    InputRecord record;
    while (nextSessionInput(record))
        queueInput(record);
    drainInput();
    noteSessionWork(sessionWorkInput, secondsSince(start));
    if (game.pickPending && !appState.holding)
        onDisplay();
}

// A replay's turn comes at its recorded time, paced by the recording alone (at max speed at once);
// a turn of live play at its frame slot.
bool turnIsDue() {
    long long recordedMs = 0;
    if (sessionNextTurnMs(recordedMs))
        return recordedTimeReached(recordedMs);
    waitForFrameSlot();
    return true;
}

void onIdle() {
    endOnSignal();
    if (!appState.holding)
        takeRecordedInput();
    if (!appState.holding && sessionRecordingOver())
        endOfRecording();
    if (appState.holding) {
        usleep(10000);  // the last frame held: nothing more to do until Escape or the window's close
        return;
    }
    if (!turnIsDue())
        return;
    const Steady::time_point start = Steady::now();
    sessionTurnBegin();
    handleIdle();
    sessionTurnEnd();
    noteSessionWork(sessionWorkIdle, secondsSince(start));
}

}  // namespace

void drainInput() {
    InputRecord record;
    while (takeInput(record)) {
        const bool admitted = !appState.holding && reachesGame(record) && sessionAdmits(record);
        if (record.kind != inputKeyDown || record.values[0] != escapeKey) {
            if (admitted)
                deliverInput(record);
        } else if (record.source == fromWindow) {
            endGame(0);  // Escape quits, once a recording has it
        } else if (admitted) {
            endOfRecording();  // the recorded Escape: the session ended there
        }
    }
}

void connectSession(bool holdAtEnd) {
    frameClock.readingFilter = sessionClockReading;
    inputState.pickListener = sessionPick;
    appState.holdAtReplayEnd = holdAtEnd;
}

void registerCallbacks() {
    glutIdleFunc(onIdle);
    glutDisplayFunc(onDisplay);
    glutKeyboardFunc(onKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutSetKeyRepeat(GLUT_KEY_REPEAT_OFF);
    glutMouseFunc(onButton);
    glutMotionFunc(onDrag);
    glutPassiveMotionFunc(onPassive);
    glutReshapeFunc(onReshape);
}
