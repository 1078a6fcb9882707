// pointer - the cursor and the real pointer, which mouse look hides and holds at the centre.
#pragma once

// Off in a replay: the recorded pointer drives the game, and the player's own is left alone.
void setPointerLive(bool live);

// Hidden (mouse look on) or the arrow (off).
void showCursor(bool arrow);

// Moves the real pointer to the mouse-look centre.
void warpPointerToCentre();
