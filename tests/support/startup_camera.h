// startup_camera - where the game's start-up camera shows a world point, worked out without GL.
#pragma once

struct Vec {
    double x, y, z;
};

// The 500 x 500 window position (origin top left) of a world point seen from eye (0, 13, 8)
// looking at (0, 0, -2.5) with up (0, 0, -1) through a 60 degree, aspect 1 perspective;
// z is the point's depth along the view direction.
Vec toWindow(Vec world);
