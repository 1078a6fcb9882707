// texture_files - the 47 image files by TextureId: no GL, so the texture loader, the image
// generator, the build and the tests all read the one table.
#pragma once

#include "game/game_state.h"

// 0-9 digits, 10 blank, 11-36 A-Z, 37 check mark, then the palette and the surfaces.
typedef int TextureId;

enum {
    textureLettuce = 38,
    texturePickles = 39,
    textureMayo = 40,
    textureMustard = 41,
    textureKetchup = 42,
    textureBun = 43,
    textureBelt = 44,
    textureMetal = 45,
    textureFloor = 46,
};

// File names, relative to the working directory.
extern const char* const textureFiles[textureCount];
