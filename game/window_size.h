// window_size - the window the game is designed for: square, 500 pixels a side. The mouse-look
// centre, the overlay's window points and the projection's aspect are worked out from it, not
// from the live window, so a resized window moves none of them.
#pragma once

enum { windowSide = 500 };
enum { windowWidth = windowSide, windowHeight = windowSide };
