// turn - the loop's order, written once: whichever front-end delivers the events and the frames,
// the session, the rules and the picks meet them in the same order.
#include "loop/turn.h"

#include "base/monotonic_clock.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "input/handlers.h"
#include "input/picking.h"
#include "loop/frame_report.h"
#include "loop/front_end.h"
#include "loop/gl_error_check.h"
#include "loop/idle_turn.h"
#include "loop/loop_state.h"
#include "render/display.h"
#include "session/session.h"

namespace {

const int escapeKey = 27;  // quits the game; in a replay, the recorded one ends the recording

// The warm-up's unseen passes (drawing work of the display pass) come right after the first frame
// shown, so that the window shows its first picture at once (nothing moves before "o"); a
// selection pass before any frame still comes after them.
void warmUpOnce() {
    if (!loopState.warmedUp)
        warmUpDrawing();
    loopState.warmedUp = true;
}

// The end of a selection pass: the nearest named hit applied (when GL counted any record), the
// session told the name chosen (-1 for none), and the frame that shows the pick asked for.
void takePick(const DisplayPass& pass) {
    const int name = pass.hitCount != 0 ? pickNearestHit(pass.hitCount, game.selectBuffer) : -1;
    session().pick(name);
    game.pickPending = 0;
    frontEnd().requestFrame();
}

// A replay's recording over (its end, or its recorded Escape): the session's report and the
// frame report, then the end of the game, or its last frame held until Escape or the window's close.
void endOfRecording() {
    session().finish();
    reportFrames();
    if (!loopState.holdAtReplayEnd)
        frontEnd().endGame(0);
    loopState.holding = true;
    frontEnd().requestFrame();  // the last frame, drawn once more and then held
}

// One record to its handler; the frame a handler asked for, asked of the front-end.
void deliverToGame(const InputRecord& record) {
    deliverInput(record);
    if (takeFrameRequest())
        frontEnd().requestFrame();
}

// A replay's input of this turn, then its selection pass at once: the pick must not wait for a
// display pass, which a covered or unmapped window never gets. Live, the display pass that
// follows the click has always run before this point, so nothing is pending here.
void takeRecordedInput() {
    const long long start = monotonicNs();
    InputRecord record;
    while (session().nextInput(record))
        queueInput(record);
    drainInput();
    noteWork(workInput, start);
    if (game.pickPending && !loopState.holding)
        runDisplay();
}

// A replay's turn comes at its recorded time, paced by the recording alone (at max speed at once);
// a turn of live play at its frame slot.
bool turnIsDue() {
    long long recordedMs = 0;
    if (session().nextTurnMs(recordedMs))
        return frontEnd().recordedTimeReached(recordedMs);
    frontEnd().waitForFrameSlot();
    return true;
}

}  // namespace

void connectSession(bool holdAtEnd, bool frameReport) {
    frameClock.readingFilter = session().clockReading;
    loopState.holdAtReplayEnd = holdAtEnd;
    loopState.work.reportAtEnd = frameReport;
}

void leaveOutWarmUp() {
    loopState.warmedUp = true;
}

void takeWindowEvent(const InputRecord& record) {
    const long long start = monotonicNs();
    queueInput(record);
    drainInput();
    noteWork(workInput, start);
}

void drainInput() {
    InputRecord record;
    while (takeInput(record)) {
        const bool admitted = !loopState.holding && reachesGame(record) && session().admits(record);
        if (admitted)
            session().tapInput(record);
        if (record.kind != inputKeyDown || record.values[0] != escapeKey) {
            if (admitted)
                deliverToGame(record);
        } else if (record.source == fromWindow) {
            frontEnd().endGame(0);  // Escape quits, once a recording has it
        } else if (admitted) {
            endOfRecording();  // the recorded Escape: the session ended there
        }
    }
}

void runDisplay() {
    const bool picks = game.pickPending != 0;
    const long long start = monotonicNs();
    if (picks)
        warmUpOnce();
    showDisplayPass();
    checkGlErrors();
    warmUpOnce();
    noteWork(workDisplay, start);
    frontEnd().noteDisplayPass(!picks);
}

void showDisplayPass() {
    const DisplayPass pass = drawDisplayPass();
    if (pass.selection)
        takePick(pass);
    else
        frontEnd().showFrame();
}

TurnOutcome runTurn() {
    if (!loopState.holding)
        takeRecordedInput();
    if (!loopState.holding && session().recordingOver())
        endOfRecording();
    if (loopState.holding)
        return turnHolding;
    if (!turnIsDue())
        return turnNotDue;
    const long long start = monotonicNs();
    noteTurnBegins();
    session().turnBegin();
    handleIdle();
    session().turnEnd();
    noteWork(workIdle, start);
    return turnRan;
}
