// gl_window - a real freeglut window with the game's start-up GL state, for in-process GL tests.
#pragma once

#include <functional>

// Opens the game's window and sets its fixed GL state (projection, view, lights) once per process.
void openTestWindow();

// As above, then loads the textures from the build's texture folder.
void openTestWindowWithTextures();

// The camera matrix that start-up left, kept from before any test moved the camera.
const double* startupCameraMatrix();

// The game as the drawing, picking and input tests start from it: every slot empty, level 1,
// no spin, the start-up camera, nothing in hand, no pick pending, and the input as start-up
// leaves it (mouse look off with no passive handler, no key, drag or look offset, the camera
// at rest, no frame asked for). The board and the textures stay as they are; the matrix mode is the modelview.
void resetKitchenAndInput();

// Lets the toolkit deliver events and redisplays until done holds; false when timeoutMs ran out first.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
