// icon_image - the game's icon: an image scaled to a square of one size, corners rounded.
#pragma once

#include <vector>

// size x size 8-bit RGBA pixels (rows top first) from a grey or RGB image, sampled bilinearly
// (several samples a pixel when shrinking), the corners rounded by the alpha.
std::vector<unsigned char> scaleToIcon(const unsigned char* samples, int width, int height, int channels, int size);
