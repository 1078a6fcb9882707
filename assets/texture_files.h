// texture_files - the 47 image files by TextureId: no GL, so the texture loader, the image
// generator, the build and the tests all read the one table.
#pragma once

#include "game/condiments.h"
#include "game/game_state.h"

// 0-9 digits, 10 blank, 11-36 A-Z, 37 check mark, then the palette's images in the order of its
// pick names (game/condiments.h), then the surfaces.
typedef int TextureId;

// The image of a palette tile, by the tile's pick name.
constexpr TextureId paletteTexture(int pickName) {
    return glyphCheck + 1 + pickName - pickLettuce;
}

enum {
    textureBun = paletteTexture(pickTopBun),  // the top bun's tile, and the window's icon
    textureBelt,
    textureMetal,
    textureFloor,
};

// File names, relative to the folder loadTextures reads (the working directory by default).
extern const char* const textureFiles[textureCount];
