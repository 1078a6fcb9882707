// startup_camera - where a camera shows a world point, worked out without GL: the game's
// start-up camera, or any other look-at through the same perspective.
#pragma once

#include "support/geometry.h"

// A camera as gluLookAt takes it.
struct LookAt {
    Vec eye, centre, up;
};

// The view the game starts with: eye (0, 13, 8) looking at (0, 0, -2.5), up (0, 0, -1).
extern const LookAt startupLookAt;

// The 500 x 500 window position (origin top left) of a world point seen through the camera and
// the game's 60 degree, aspect 1 perspective; z is the point's depth along the view direction.
Vec toWindowFrom(const LookAt& camera, Vec world);

// The same through the start-up camera.
Vec toWindow(Vec world);
