// textures - the 47 textures by TextureId, their files, and binding one for drawing.
#pragma once

#include "assets/texture_files.h"

// Reads every file and builds its texture with mipmaps; needs a current GL context. The files lie
// in folder, or in the working directory when it is null. Grey images are widened to RGB. A file
// that cannot be read gets a magenta and black checker and a line on standard error; its texture
// name stays valid either way.
void loadTextures(const char* folder = nullptr);

// Texturing on, that texture bound, colour opaque white.
void bindTexture(TextureId id);
