// frame_clock - the millisecond wall clock, the per-turn frame time and the "p" statistics.
#pragma once

#include "game/game_state.h"

// Reads the wall clock as seconds and milliseconds.
ClockSample readWallClock();

// Milliseconds since startTime, in 32-bit signed arithmetic.
int elapsedMs();

// Takes the clock's origin: elapsedMs counts from here.
void startClock();

// First step of the idle turn: frame count, frameDelta and the frame-time extremes.
void updateFrameClock();

// The "p" report: elapsed time (flushed), frame-time extremes, mean frame rate.
void printStatistics();
