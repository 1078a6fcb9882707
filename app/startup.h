// startup - the window, its fixed GL state, the handlers and the idle turn.
#pragma once

// Opens the 500 x 500 window titled "Quendra Burger Simulator", named and iconed for the desktop.
void openWindow(int* argc, char** argv);

// Registers the GLUT handlers in start-up order, key repeat off.
void registerHandlers();

// Multiplies the current matrix by the game's one perspective: 60 degrees, aspect 1.0,
// near 0.1, far 500. Start-up's projection and the selection pass's both use it.
void multiplyPerspective();

// Viewport, shading, clearing, depth test, projection, initial view (into cameraMatrix) and lights.
void setFixedGlState();

// The GLUT idle handler: an ending signal first (see process_guard), then frame clock, belt tick, camera step.
void handleIdle();
