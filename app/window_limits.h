// window_limits - the largest window the game draws into, and the window and its viewport held to it.
#pragma once

// The largest window the game draws into: the driver's largest viewport (an answer smaller than
// the game's own window counts as none), and no more than the 16-bit coordinates of X reach.
// Needs the GL context.
void largestDrawable(int& width, int& height);

// A size asked for before the window opens, held to what the driver draws, read from a context of
// its own on displayName; only a size larger than the screen is asked about.
void holdToDriver(const char* displayName, int& width, int& height);

// A reshape's viewport, set as the toolkit would, to no more than largestDrawable.
void followWindowSize(int width, int height);

// Takes a window that the X server made larger than the game can draw back to it (the window
// manager is told that limit when the window opens); the reshape is still recorded as reported.
void holdWindowWithinDrawable(int width, int height);
