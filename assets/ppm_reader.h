// ppm_reader - reads PGM and PPM images (P2, P3, P5, P6) into plain 8-bit samples.
#pragma once

// Returns a buffer of width * height * channels bytes that the caller frees with delete[], or
// nullptr when no image was read. Samples are stored as read, never scaled (the low 8 bits of each
// number in the ASCII variants). Bitmaps (P1, P4) are refused with a line on standard error.
// Refused before any allocation: headers that are unreadable, negative, beyond the int range,
// wider or taller than 8192, larger than 64 MiB of samples, or promising more than 1 MiB beyond
// what the rest of the file could hold (one byte a sample raw, two in ASCII); the samples missing
// from a shorter file are zero. Only regular files are read, opened without blocking.
unsigned char* readPpm(const char* fileName, int& width, int& height, int& channels);

// What a read found beyond the image, for the texture loader to say.
struct PpmReport {
    bool cutShort = false;          // the file ended before all its samples were read
    bool headerOutOfRange = false;  // refused: a number of the header lies beyond the int range
};

// The same, also telling what the report holds.
unsigned char* readPpmReporting(const char* fileName, int& width, int& height, int& channels, PpmReport& report);
