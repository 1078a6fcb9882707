// cube_placements - the table and the matrices it stands for.
#include "support/cube_placements.h"

#include <GL/gl.h>

// The scene's cube is 100 on a side (render/display.cpp).
const CubePlacement cubePlacements[] = {
    {"start-up view", 0, 0, 0, 0, 0, 0, 100},
    {"scene turned", 0, 0, 0, 0, 0, 37.5, 100},
    {"scene turned a right angle", 0, 0, 0, 0, 0, 90, 100},
    {"looking up into a corner", 35, -50, 0, 0, 0, 12, 100},
    {"looking down, stepped aside", -20, 40, 7, -3, 11, 200, 100},
    {"far out, the whole cube seen", 0, 0, 0, 0, -160, 33, 100},
    {"a small cube before the eye", 10, 5, 0, 0, -12, 21, 8},
};
// The header declares the array without its length, so other files cannot work out the count with
// sizeof.
const int cubePlacementCount = sizeof cubePlacements / sizeof cubePlacements[0];

void placeSceneCube(const CubePlacement& p, const double* startupCamera) {
    glMatrixMode(GL_MODELVIEW);
    // OpenGL multiplies each new matrix on the right, so a vertex meets these calls from last to
    // first: spin, start-up camera, step, yaw, pitch.
    glLoadIdentity();
    glRotated(p.lookPitch, 1, 0, 0);
    glRotated(p.lookYaw, 0, 1, 0);
    glTranslated(p.stepX, p.stepY, p.stepZ);
    glMultMatrixd(startupCamera);
    glRotated(p.spin, 0, 1, 0);
    glColor4d(0.5, 0.5, 0.5, 1);
}
