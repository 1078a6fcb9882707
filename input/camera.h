// camera - one rigid motion per idle turn, in the camera's own frame, prepended to cameraMatrix.
#pragma once

#include "game/window_size.h"

// The window point the pointer is held at while mouse look is on: the designed window's middle.
enum { lookCentre = windowSide / 2 };

// Third step of the idle turn: velocities, pointer offsets and drags become the new cameraMatrix.
void updateCamera();
