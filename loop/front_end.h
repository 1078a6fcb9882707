// front_end - the short list a front-end fills in to drive the turn: its side of a frame, the
// turn's clock, how the game ends, and the drawing and window calls that render/ and input/ make.
#pragma once

#include "input/input_state.h"
#include "render/render_state.h"

struct FrontEnd {
    void (*showFrame)();                                // the frame just drawn: the window's swap, or a read-back
    void (*requestFrame)();                             // a display pass wanted, at the front-end's next chance
    void (*endGame)(int plainStatus);                   // every ending of the game from the loop; does not return
    bool (*recordedTimeReached)(long long recordedMs);  // a replay's turn recorded that long after its first reading: due now?
    void (*waitForFrameSlot)();                         // a turn of live play: waits for its frame slot
    void (*noteDisplayPass)(bool frameShown);           // after each display pass: a frame shown, or a selection pass
    DrawingCalls drawing;                               // render/'s: the current context, the wire cube
    WindowCalls window;                                 // input/'s: the cursor, the pointer's warp, a reshape's viewport
};

// Puts a front-end's list in place, its drawing and window calls with it; before the first turn.
void useFrontEnd(const FrontEnd& frontEnd);

// The front-end in use.
const FrontEnd& frontEnd();
