// pointer - the cursor and the real pointer, which mouse look hides and holds at the centre
// while the game's window has the keyboard focus.
#pragma once

// Off in a replay: the recorded pointer drives the game, and the player's own is left alone.
void setPointerLive(bool live);

// The arrow (mouse look off), or false for mouse look's: hidden, or while another window has the
// keyboard focus the desktop's cursor, the pointer let go.
void showArrowCursor(bool arrow);

// Moves the real pointer to the mouse-look centre, unless it is let go.
void warpPointerToCentre();

// Once a turn with mouse look on: lets the pointer go when the window loses the keyboard focus and
// takes it back when it returns, warped to the centre once the window stands still (pointer.cpp).
void followKeyboardFocus();

// Mouse look is on but the pointer is let go or not yet taken back: its motion is not the game's.
bool pointerLetGo();
