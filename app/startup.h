// startup - the window and its fixed GL state.
#pragma once

// Where the window opens unless -geometry says otherwise; its size is game/window_size.h's.
enum { windowX = 200, windowY = 300 };

// Opens the window titled with the game's name, 500 x 500 at (200, 300) unless -geometry says
// otherwise (an offset from the right or the bottom measured against the window's own size, and
// kept as that edge's gravity), no larger than the driver draws, and named and iconed for the
// desktop (the icon from imageFolder, null for the working directory) before it is first shown.
void openWindow(int* argc, char** argv, const char* imageFolder = nullptr);

// Viewport, shading, clearing, depth test, projection, initial view (into cameraMatrix) and lights.
void setFixedGlState();
