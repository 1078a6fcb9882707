// ppm_reader - reads PGM and PPM images (P2, P3, P5, P6) into plain 8-bit samples.
#pragma once

// Returns a buffer of width * height * channels bytes that the caller frees with
// delete[], or nullptr when no image was read.
unsigned char* readPpm(const char* fileName, int& width, int& height, int& channels);
