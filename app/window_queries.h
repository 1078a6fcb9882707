// window_queries - what input/ asks X about the game's window: the keyboard focus, where the
// window stands, where the pointer is.
#pragma once

// Whether the window or its window manager's frame has the keyboard focus; without a window
// manager the focus usually follows the pointer (PointerRoot), which counts as the window's.
bool windowHasKeyboardFocus();

// The window's place on the screen, false while it is not viewable.
bool viewableWindowPlace(int& x, int& y);

// The pointer in window coordinates, false when it cannot be read.
bool pointerInWindow(int& x, int& y);
