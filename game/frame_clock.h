// frame_clock - the game's millisecond clock, the filter a recorded session puts on it, and the
// frame time each turn takes from it.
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

// Reads the game's clock as seconds and milliseconds, through frameClock.readingFilter when one is set.
ClockSample readGameClock();

// Takes the clock's origin: elapsedMs counts from here.
void startClock();

// First step of the idle turn: frame count, frameDelta and the frame-time extremes.
void updateFrameClock();
