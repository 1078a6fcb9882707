// startup - the window, its fixed GL state, the handlers and the idle turn.
#pragma once

// Opens the 500 x 500 window titled "Quendra Burger Simulator".
void openWindow(int* argc, char** argv);

// Registers the GLUT handlers in start-up order, key repeat off.
void registerHandlers();

// Viewport, shading, clearing, depth test, projection, initial view (into cameraMatrix) and lights.
void setFixedGlState();

// The GLUT idle handler: frame clock, belt tick, camera step.
void handleIdle();
