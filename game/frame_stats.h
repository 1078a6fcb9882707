// frame_stats - the "p" statistics, from the game's clock and the frame times it measured.
#pragma once

// The "p" report: elapsed time (flushed), frame-time extremes, mean frame rate.
void printStatistics();
