// cube_placements - where the wire cube tests see the scene's cube from, shared by the window test
// and the offscreen program it compares with.
#pragma once

// A turn of the start-up view about its eye (as the mouse look turns it) and a step of the eye,
// then the scene's spin about the vertical, as the display pass applies them.
struct CubePlacement {
    const char* name;
    double lookYaw, lookPitch;   // degrees, applied before the camera
    double stepX, stepY, stepZ;  // eye space, before the turn
    double spin;                 // degrees about y, after the camera
    double edge;
};

extern const CubePlacement cubePlacements[];
extern const int cubePlacementCount;

// Loads the modelview as drawScene leaves it before the cube, from the start-up camera, and the
// cube's grey.
void placeSceneCube(const CubePlacement& p, const double* startupCamera);
