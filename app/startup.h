// startup - the window and its fixed GL state.
#pragma once

// Where the window opens unless -geometry says otherwise; its size is game/window_size.h's.
enum { windowX = 200, windowY = 300 };

// Opens the window titled with the game's name, 500 x 500 at (200, 300) unless -geometry says
// otherwise, named and iconed for the desktop.
void openWindow(int* argc, char** argv);

// Viewport, shading, clearing, depth test, projection, initial view (into cameraMatrix) and lights.
void setFixedGlState();
