// pointer - the cursor and the real pointer, which mouse look hides and holds at the centre
// while the game's window has the keyboard focus.
#pragma once

// Off in a replay: the recorded pointer drives the game, and the player's own is left alone.
void setPointerLive(bool live);

// The arrow (mouse look off), or false for mouse look's cursor: hidden, and while another window
// has the keyboard focus the pointer is let go (the cursor the desktop shows there, nothing warps it).
void showArrowCursor(bool arrow);

// Moves the real pointer to the mouse-look centre, unless it is let go.
void warpPointerToCentre();

// Once a turn with mouse look on: lets the pointer go when the window lost the keyboard focus,
// and takes it back when the focus returns: the cursor hidden at once, the pointer warped to the
// centre once the window is viewable and stands at its place (a restore's animation over), and
// again on each turn that does not find it there.
void followKeyboardFocus();

// Mouse look is on but the pointer is let go, or not yet taken back: its motion over the window
// is not the game's.
bool pointerLetGo();
