// frame_clock - the millisecond wall clock, the per-turn frame time and the "p" statistics.
#pragma once

#include "game/clock.h"
#include "game/game_state.h"

// Reads the wall clock as seconds and milliseconds.
ClockSample readWallClock();

// When set, every reading passes through it: a recording writes it down, a replay replaces it.
extern ClockSample (*wallClockHook)(ClockSample reading);

// Takes the clock's origin: elapsedMs (game/clock.h) counts from here.
void startClock();

// First step of the idle turn: frame count, frameDelta and the frame-time extremes.
void updateFrameClock();

// The "p" report: elapsed time (flushed), frame-time extremes, mean frame rate.
void printStatistics();
