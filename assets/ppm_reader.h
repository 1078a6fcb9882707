// ppm_reader - reads PGM and PPM images (P2, P3, P5, P6) into plain 8-bit samples.
#pragma once

// A buffer of width * height * channels samples, stored unscaled (an ASCII number's low 8 bits),
// that the caller frees with delete[]; nullptr when no image was read. Bad or oversized headers
// are refused before any allocation (limits in ppm_reader.cpp); missing samples read as zero.
// Bitmaps (P1, P4) are refused with a line on standard error; only regular files are read.
unsigned char* readPpm(const char* fileName, int& width, int& height, int& channels);

// What a read found beyond the image, for the texture loader to say.
struct PpmReport {
    bool cutShort = false;          // the file ended before all its samples were read
    bool headerOutOfRange = false;  // refused: a number of the header lies beyond the int range
};

// The same, also telling what the report holds.
unsigned char* readPpmReporting(const char* fileName, int& width, int& height, int& channels, PpmReport& report);
