// window_size - the designed window, 500 pixels square: the mouse-look centre, the overlay's points
// and the projection's aspect come from it, so a resized window moves none of them.
#pragma once

enum { windowSide = 500 };
enum { windowWidth = windowSide, windowHeight = windowSide };
