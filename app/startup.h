// startup - the window and its fixed GL state.
#pragma once

// Opens the 500 x 500 window titled with the game's name, named and iconed for the desktop.
void openWindow(int* argc, char** argv);

// Viewport, shading, clearing, depth test, projection, initial view (into cameraMatrix) and lights.
void setFixedGlState();
