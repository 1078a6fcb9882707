// kitchen_places - where the palette tiles lie in the kitchen, for tests that aim at or look at them.
#pragma once

#include "support/startup_camera.h"

// Tiles 1.4 units square at y = 0, centred on z = 3, from x = -2 every 1.7 units: pick names 3 to 8.
const double tileHalfSide = 0.7;

inline Vec tileCentre(int pickName) {
    return {-2 + 1.7 * (pickName - 3), 0, 3};
}
