// clock - the game's one reading of time, and the filter that a recorded session puts on it.
#pragma once

#include "game/game_state.h"

// Milliseconds since start-up, in 32-bit signed arithmetic.
int elapsedMs();

// The clock's own state, beside the game record: the state check hashes that record and the
// warm-up puts it back byte for byte, so a hook has no place in it.
struct FrameClock {
    ClockSample (*readingFilter)(ClockSample reading) = nullptr;  // set by a recording (writes each reading down) or a replay (answers with its own)
};

extern FrameClock frameClock;
