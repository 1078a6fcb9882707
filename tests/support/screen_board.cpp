// screen_board - a screenshot of the overlay, cell by cell, against every glyph image.
#include "support/screen_board.h"

#include <cmath>

#include "assets/texture_files.h"
#include "game/window_size.h"

#ifndef QUENDRA_TEXTURE_DIR
#error "QUENDRA_TEXTURE_DIR must name the folder the game reads its images from"
#endif

namespace {

const int glyphCount = glyphCheck + 1;  // 0-9, blank, A-Z, check mark

char glyphChar(int code) {
    if (code < 10)
        return static_cast<char>('0' + code);
    if (code == 10)
        return ' ';
    if (code < 37)
        return static_cast<char>('A' + code - 11);
    return '#';
}

// The overlay covers x 300 to 500 and the top 150 rows of the window: 16 x 11 cells.
const double cellWidth = 200.0 / 16, cellHeight = 150.0 / 11;

// The glyph's mean brightness over the part of it that one screen pixel of the cell shows.
double glyphUnder(const Image& glyph, double s0, double s1, double t0, double t1) {
    const int x0 = static_cast<int>(s0 * glyph.width), x1 = static_cast<int>(std::ceil(s1 * glyph.width));
    const int y0 = static_cast<int>(t0 * glyph.height), y1 = static_cast<int>(std::ceil(t1 * glyph.height));
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1 && y < glyph.height; ++y)
        for (int x = x0; x < x1 && x < glyph.width; ++x, ++n)
            sum += glyph.grey(x, y);
    return n ? sum / n : 0;
}

// The glyph that explains a cell best when the lit colour scales it: the smallest residual
// of screen = k x glyph over the cell's inner pixels.
int readCell(const Image& shot, const std::vector<Image>& glyphs, int row, int column) {
    const double left = 300 + column * cellWidth, top = row * cellHeight;
    std::vector<double> screen;
    std::vector<std::vector<double>> expected(glyphs.size());
    for (int y = static_cast<int>(top) + 1; y + 1 < top + cellHeight; ++y)
        for (int x = static_cast<int>(left) + 1; x + 1 < left + cellWidth; ++x) {
            screen.push_back(shot.grey(x, y));
            const double s0 = (x - left) / cellWidth, s1 = (x + 1 - left) / cellWidth;
            const double t0 = (y - top) / cellHeight, t1 = (y + 1 - top) / cellHeight;
            for (size_t g = 0; g < glyphs.size(); ++g)
                expected[g].push_back(glyphUnder(glyphs[g], s0, s1, t0, t1));
        }
    int best = -1;
    double bestResidual = 0;
    for (size_t g = 0; g < glyphs.size(); ++g) {
        double ss = 0, sg = 0, gg = 0;
        for (size_t i = 0; i < screen.size(); ++i) {
            ss += screen[i] * screen[i];
            sg += screen[i] * expected[g][i];
            gg += expected[g][i] * expected[g][i];
        }
        const double residual = gg > 0 ? ss - sg * sg / gg : ss;
        if (best < 0 || residual < bestResidual) {
            best = static_cast<int>(g);
            bestResidual = residual;
        }
    }
    return best;
}

}  // namespace

std::string readOverlayRow(const Image& shot, const std::vector<Image>& glyphs, int row) {
    if (shot.width != windowWidth || shot.height != windowHeight || shot.channels != 3)
        return std::string(16, '?');
    std::string text;
    for (int column = 0; column < 16; ++column)
        text += glyphChar(readCell(shot, glyphs, row, column));
    return text;
}

bool loadGlyphImages(std::vector<Image>& glyphs, std::string& missing) {
    glyphs.clear();
    for (int code = 0; code < glyphCount; ++code) {
        const Image glyph = readPpmImage(std::string(QUENDRA_TEXTURE_DIR) + "/" + textureFiles[code]);
        if (!glyph.ok || glyph.samples.empty()) {
            missing = textureFiles[code];
            return false;
        }
        glyphs.push_back(glyph);
    }
    return true;
}
