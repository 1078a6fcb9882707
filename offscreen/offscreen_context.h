// offscreen_context - a GL context with no display (EGL's surfaceless platform) and the read-back
// of what it drew.
#pragma once

// Makes a GL compatibility context current, drawing into a width x height surface with RGB and
// depth, without an X server. When none can be had, says why on standard error and returns false
// (the caller ends with status 2).
bool openOffscreenContext(int width, int height);

// Reads the surface's pixels into rgb (3 * width * height bytes): RGB, the top row first.
void readOffscreenFrame(unsigned char* rgb);

// Releases the context and the surface.
void closeOffscreenContext();
