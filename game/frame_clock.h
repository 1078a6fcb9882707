// frame_clock - the game's millisecond clock: its readings and its origin.
#pragma once

#include "game/clock.h"
#include "game/game_state.h"

// Reads the game's clock as seconds and milliseconds, through clockReadingFilter when one is set.
ClockSample readGameClock();

// Takes the clock's origin: elapsedMs (game/clock.h) counts from here.
void startClock();
