// ppm_reader - reads PGM and PPM images (P2, P3, P5, P6) into plain 8-bit samples.
#pragma once

// Returns a buffer of width * height * channels bytes that the caller frees with
// delete[], or nullptr when no image was read. Samples are stored as read, never
// scaled (the low 8 bits of each number in the ASCII variants). Bitmaps (P1, P4)
// are refused with a line on standard error. Headers that are unreadable, negative,
// wider or taller than 8192 or larger than 64 MiB of samples are refused before any
// allocation. Samples missing from a short file are zero, but a header that promises more
// than 1 MiB beyond what the rest of the file could hold (one byte a sample raw, two in
// ASCII) is refused too, so an image never costs much more than its file. Only regular
// files are read, opened without blocking: a FIFO or a directory gives null at once.
unsigned char* readPpm(const char* fileName, int& width, int& height, int& channels);

// The same, also telling whether the file ended before all its samples were read.
unsigned char* readPpmReporting(const char* fileName, int& width, int& height, int& channels, bool& cutShort);
