// icon_image - the game's icon: an image scaled to a square of one size, corners rounded.
#pragma once

#include <vector>

// 8-bit RGBA pixels of size x size (rows top first) from width x height samples of one (grey)
// or three (RGB) channels: bilinear samples, several per icon pixel when shrinking, and an
// alpha that rounds the corners. The desktop icons and the window's own icon both come from it.
std::vector<unsigned char> scaleToIcon(const unsigned char* samples, int width, int height, int channels, int size);
