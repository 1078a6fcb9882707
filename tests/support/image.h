// image - the tests' one picture: an image file read by the game's own reader, a shot of a game's
// window, or the test window read back from GL or the X server; samples in rows from the top.
#pragma once

#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
};

struct Image {
    bool ok = false;                     // a picture was read into it
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> samples;  // width * height * channels, rows from the top

    // x from the left and y from the top, inside the picture: the pixel's first sample.
    const unsigned char* at(int x, int y) const {
        return &samples[(static_cast<size_t>(y) * width + x) * channels];
    }
    // Its colour; a grey pixel has all three the same.
    Rgb rgb(int x, int y) const {
        const unsigned char* p = at(x, y);
        return channels >= 3 ? Rgb{p[0], p[1], p[2]} : Rgb{p[0], p[0], p[0]};
    }
    // y from the bottom, as GL counts the rows of a window.
    Rgb rgbFromBottom(int x, int y) const { return rgb(x, height - 1 - y); }
    // 0.299 red + 0.587 green + 0.114 blue, in whole numbers.
    int luminance(int x, int y) const {
        const Rgb c = rgb(x, y);
        return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    }
    // The mean of its channels.
    double grey(int x, int y) const {
        const Rgb c = rgb(x, y);
        return (c.r + c.g + c.b) / 3.0;
    }
};

// A PGM or PPM file through the game's reader (tested against netpbm's own files); not ok when it
// gives no samples.
Image readPpmImage(const std::string& path);

// Writes a three-channel picture as a binary PPM, to look at after a failure.
void savePpm(const Image& image, const std::string& path);

// Lighting scales a colour; what stays is its hue, compared after scaling the brightest channel to 1.
// A pixel darker than 24 in every channel counts as black.
bool sameHue(Rgb pixel, Rgb expected);

std::string describe(Rgb c);
