// window_shot - pictures of the game's window as the X server holds it.
#pragma once

#include <string>
#include <vector>

#include "support/game_process.h"

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // red, green, blue (0 to 255) a pixel, rows from the top

    // x and y must lie inside the shot.
    const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
    int luminance(int x, int y) const {
        const unsigned char* p = at(x, y);
        return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
    }
};

// xwd reads the game's window from the X server and netpbm's xwdtopnm turns it into a PPM.
bool takeShot(const GameProcess& game, Shot& shot);

// Reads a binary PPM (P6) of at most 8-bit samples; false when it is malformed or cut short.
bool parsePpm(const std::string& bytes, Shot& shot);

// Writes the shot as a binary PPM, to look at after a failure.
void saveShot(const Shot& shot, const std::string& path);
