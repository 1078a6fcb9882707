// window_pixels - the test window as the X server and GL hold it: its colours, and the real pointer over it.
#pragma once

#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
};

// A picture of the 500 x 500 window in GL window coordinates: row 0 at the bottom.
struct WindowImage {
    std::vector<Rgb> pixels;

    // x and y in GL window coordinates, inside the window.
    Rgb at(double x, double y) const { return pixels[static_cast<int>(y) * 500 + static_cast<int>(x)]; }
    // x and y as GLUT and xdotool count them, origin top left.
    Rgb fromTop(double x, double y) const { return at(x, 499 - static_cast<int>(y)); }
};

// The back buffer of the current window, as drawn so far.
WindowImage backBufferImage();

// The current window as the X server holds it: what the last swap showed.
WindowImage windowImage();

// Lighting scales a colour; what stays is its hue, compared after scaling the brightest channel to 1.
// A pixel darker than 24 in every channel counts as black.
bool sameHue(Rgb pixel, Rgb expected);

std::string describe(Rgb c);

// The real pointer in window coordinates (origin top left), as the X server reports it.
void realPointer(int& x, int& y);

// Moves the real pointer to window coordinates and waits for the server to have done it, so
// that the motion it reports is already queued for the toolkit.
void moveRealPointer(int x, int y);
