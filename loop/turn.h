// turn - the game's loop in its order, the same for every front-end: input handed on, the idle
// turn, the display pass and the pick it resolves, the session told of each in its place.
#pragma once

#include "input/input_queue.h"

// Before the clock's first reading: the session's tap on the game's clock; whether a replay holds
// its last frame at its end (until Escape or the window's close); whether the recording's end
// reports the frames (a replay at max speed).
void connectSession(bool holdAtEnd, bool frameReport);

// For a front-end that shows no frame (a verify): no first frame to keep free of the driver's
// one-off costs, so the warm-up's passes are left out. Before the first turn.
void leaveOutWarmUp();

// One event from the window, queued and handed on at once: live play meets its handlers exactly
// when the front-end delivered the event.
void takeWindowEvent(const InputRecord& record);

// Every input record on the queue, each through the session (a recording writes it, a replay
// admits only its own) to the game's handlers; Escape ends the game, a replay's recorded Escape
// its recording.
void drainInput();

// The display pass as a front-end's display callback runs it: the warm-up once (before a first
// selection pass, else after the first frame shown), the pass shown or its pick taken, the GL
// error check, the loop's timing, and the front-end told what the pass was.
void runDisplay();

// One display pass drawn and acted on: a frame is shown; a selection pass's pick is resolved,
// applied and handed to the session, and the frame that shows it asked for.
void showDisplayPass();

// What a turn came to: it ran; it is not due yet (a replay ahead of its recorded time); or a
// replay at its end holds its last frame, with nothing to do until Escape or the window's close.
enum TurnOutcome { turnRan, turnNotDue, turnHolding };

// A front-end's idle step: a replay's recorded input of this turn and its selection pass, the
// recording's end, then, when the turn is due, the session's turn around the game's idle turn.
TurnOutcome runTurn();
