// camera - one rigid motion per idle turn, in the camera's own frame, prepended to cameraMatrix.
#pragma once

// The window point the pointer is held at while mouse look is on.
enum { lookCentre = 250 };

// Third step of the idle turn: velocities, pointer offsets and drags become the new cameraMatrix.
void updateCamera();
