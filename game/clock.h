// clock - the game's one reading of time, and the filter that a recorded session puts on it.
#pragma once

#include "game/game_state.h"

// Milliseconds since start-up, in 32-bit signed arithmetic.
int elapsedMs();

// When set, every reading of the clock passes through it: a recording writes it down, a replay
// answers with the recorded one instead.
extern ClockSample (*clockReadingFilter)(ClockSample reading);
