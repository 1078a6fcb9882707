// screen_board - the order board read off the game's window: each overlay cell matched against
// the glyph images the game itself reads.
#pragma once

#include <string>
#include <vector>

#include "support/game_process.h"

struct GreyImage {
    int width = 0, height = 0;
    std::vector<double> grey;  // one brightness per pixel, rows from the top
    double at(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
};

// The 38 glyph images (digits, blank, A to Z, check mark) from the texture folder, in grey;
// false with the name of the first that cannot be read.
bool loadGlyphImages(std::vector<GreyImage>& glyphs, std::string& missing);

// The game's window in grey levels, the mean of red, green and blue; false unless 500 x 500.
bool greyScreenshot(const GameProcess& game, GreyImage& image);

// Columns 0 to 15 of an overlay row as text: A-Z, 0-9, ' ' for the blank, '*' for the check mark.
std::string readOverlayRow(const GreyImage& shot, const std::vector<GreyImage>& glyphs, int row);
