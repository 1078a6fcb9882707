// loop_state - the one record of loop/'s own state: the front-end, the replay's end, the warm-up's
// turn, the GL error check and the loop's timing of its own work.
#pragma once

#include "loop/front_end.h"

// The kinds of the game's own work that the loop times, for the replay's frame report.
enum LoopWork { workIdle, workDisplay, workInput };

struct WorkTimes {
    bool reportAtEnd = false;         // a replay at max speed: its recording's end reports the frames; connectSession
    int turns = 0;                    // idle turns begun: noteTurnBegins
    long long firstTurn = 0;          // when the first of them began (monotonicNs): noteTurnBegins
    double seconds[3] = {0, 0, 0};    // inside the game's own code from the first turn on, by LoopWork: noteWork
};

struct GlErrorCheck {
    bool checking = false;     // on in the soak's build of the game only: checkGlErrorsEveryFrame
    long frameNumber = 0;      // display passes checked: checkGlErrors counts them
    long errorsReported = 0;   // errors read back, of which the first 20 are named: reportGlError counts them
};

struct LoopState {
    FrontEnd frontEnd = {};           // the front-end driving the loop: useFrontEnd
    bool warmedUp = false;            // the warm-up's passes have run: set by the display pass (turn)
    bool holdAtReplayEnd = false;     // --replay-hold: a replay at its end holds its last frame; set by connectSession (turn)
    bool holding = false;             // a replay at its end, holding its last frame: set by endOfRecording (turn)
    WorkTimes work;                   // frame_report
    GlErrorCheck glCheck;             // gl_error_check
};

extern LoopState loopState;
