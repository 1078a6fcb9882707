// frame_report - the loop's own timing of the game's work, for the report that a replay at max
// speed ends with.
#pragma once

#include "loop/loop_state.h"

// At each idle turn's beginning: the turns counted, the first one's time taken.
void noteTurnBegins();

// The time since start (monotonicNs), spent in one kind of the game's own work, counted from the first turn on.
void noteWork(LoopWork work, long long start);

// At the recording's end, when the loop was told to: frames, their rate and where their time
// went, one line on standard error.
void reportFrames();
