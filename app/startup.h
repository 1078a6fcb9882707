// startup - the window and its fixed GL state.
#pragma once

// Opens the window titled with the game's name, 500 x 500 at (200, 300) unless -geometry says
// otherwise, named and iconed for the desktop.
void openWindow(int* argc, char** argv);

// Viewport, shading, clearing, depth test, projection, initial view (into cameraMatrix) and lights.
void setFixedGlState();

// Tells the window manager the largest size the game can draw (largestDrawable), and takes a
// window that the X server made larger anyway back to it; the reshape is still recorded as
// reported.
void limitWindowSize();
void holdWindowWithinDrawable(int width, int height);
