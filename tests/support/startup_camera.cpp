// startup_camera - the look-at and perspective steps of a view in plain arithmetic.
#include "support/startup_camera.h"

#include <cmath>

#include "game/window_size.h"

const LookAt startupLookAt = {{0, 13, 8}, {0, 0, -2.5}, {0, 0, -1}};

Vec toWindowFrom(const LookAt& camera, Vec world) {
    const Vec forward = unit(minus(camera.centre, camera.eye));
    const Vec side = unit(cross(forward, camera.up));
    const Vec up = cross(side, forward);
    const Vec d = minus(world, camera.eye);
    const double focal = 1 / std::tan(30 * 3.14159265358979323846 / 180);
    const double depth = dot(forward, d);
    // The viewport covers the window the game opens.
    const double halfWidth = windowWidth / 2.0, halfHeight = windowHeight / 2.0;
    return {halfWidth * (1 + focal * dot(side, d) / depth), halfHeight * (1 - focal * dot(up, d) / depth), depth};
}

Vec toWindow(Vec world) {
    return toWindowFrom(startupLookAt, world);
}
