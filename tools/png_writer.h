// png_writer - PNG files without zlib: the image data goes into stored (uncompressed) deflate blocks.
#pragma once

#include <string>
#include <vector>

// The bytes of a PNG file of 8-bit RGBA pixels (width * height * 4 bytes, rows top first).
std::vector<unsigned char> encodePng(const unsigned char* rgba, int width, int height);

// Writes encodePng's bytes to path; false, with a line on standard error, when it cannot.
bool writePng(const std::string& path, const unsigned char* rgba, int width, int height);
