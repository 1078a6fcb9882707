// window_limits - the largest window the game draws into, and the window and its viewport held to it.
#pragma once

// The largest window the game draws into: the driver's largest viewport, and no more than the
// 16-bit coordinates of X reach. Needs the GL context.
void largestDrawable(int& width, int& height);

// A reshape's viewport, set as the toolkit would, to no more than largestDrawable.
void followWindowSize(int width, int height);

// Tells the window manager the largest size the game can draw (largestDrawable), and takes a
// window that the X server made larger anyway back to it; the reshape is still recorded as
// reported.
void limitWindowSize();
void holdWindowWithinDrawable(int width, int height);
