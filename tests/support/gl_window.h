// gl_window - a real freeglut window with the game's start-up GL state, for in-process GL tests.
#pragma once

// Opens the game's window and sets its fixed GL state (projection, view, lights) once per process.
void openTestWindow();

// As above, then loads the textures from the build's texture folder.
void openTestWindowWithTextures();

// Reads the colour of one pixel of the back buffer (GL window coordinates, origin bottom left).
void readPixel(int x, int y, unsigned char rgb[3]);

// The game as the drawing and picking tests start from it: every slot empty, level 1, no spin,
// no mouse look, no pick pending and nothing in hand. The camera and the board stay as they are.
void resetKitchen();
