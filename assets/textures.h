// textures - the 47 textures by TextureId, their files, and binding one for drawing.
#pragma once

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
extern const char* const textureFiles[];

// Reads every file and builds its texture with mipmaps; needs a current GL context.
// Grey images are widened to RGB. A file that cannot be read gets a magenta and black
// checker and a line on standard error; its texture name stays valid either way.
void loadTextures();

// Texturing on, that texture bound, colour opaque white.
void bindTexture(TextureId id);
