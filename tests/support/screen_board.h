// screen_board - the order board read off the game's window: each overlay cell matched against
// the glyph images the game itself reads.
#pragma once

#include <string>
#include <vector>

#include "support/image.h"

// The 38 glyph images (digits, blank, A to Z, check mark) from the texture folder; false with the
// name of the first that cannot be read.
bool loadGlyphImages(std::vector<Image>& glyphs, std::string& missing);

// Columns 0 to 15 of an overlay row of a shot of the 500 x 500 window (support/window_shot.h) as
// text, as board_text.h writes the stored board: A-Z, 0-9, ' ' for the blank, '#' for the check
// mark. Each cell is the glyph that explains its grey levels best; a shot of another size reads as
// a row of '?'.
std::string readOverlayRow(const Image& shot, const std::vector<Image>& glyphs, int row);
