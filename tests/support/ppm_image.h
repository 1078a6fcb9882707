// ppm_image - an image file read by the game's own reader, its samples kept in a vector, for
// tests that compare images rather than test the reader.
#pragma once

#include <string>
#include <vector>

struct PpmImage {
    bool ok = false;                      // the reader gave samples
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> samples;   // width * height * channels, rows from the top
};

PpmImage readPpmImage(const std::string& path);
