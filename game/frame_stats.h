// frame_stats - the per-turn frame time and the "p" statistics, from the game's clock.
#pragma once

// First step of the idle turn: frame count, frameDelta and the frame-time extremes.
void updateFrameClock();

// The "p" report: elapsed time (flushed), frame-time extremes, mean frame rate.
void printStatistics();
