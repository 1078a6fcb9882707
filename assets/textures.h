// textures - the 47 textures by TextureId, their files, and binding one for drawing.
#pragma once

#include "assets/texture_files.h"

// Builds every texture with mipmaps from the files in folder (the working directory when null);
// needs a current GL context. A file that cannot be read gets a checker and a line on standard
// error; every texture name is valid either way.
void loadTextures(const char* folder = nullptr);

// Texturing on, that texture bound, colour opaque white.
void bindTexture(TextureId id);
