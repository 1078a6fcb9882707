// window_pixels - the test window as the X server and GL hold it: its colours, and the real pointer over it.
#pragma once

#include "support/image.h"

// The back buffer of the current 500 x 500 window, as drawn so far.
Image backBufferImage();

// The current 500 x 500 window as the X server holds it: what the last swap showed.
Image windowImage();

// The real pointer in window coordinates (origin top left), as the X server reports it.
void realPointer(int& x, int& y);

// Moves the real pointer to window coordinates and waits for the server to have done it, so
// that the motion it reports is already queued for the toolkit.
void moveRealPointer(int x, int y);
