// The 47 images the build draws: read back with the game's reader and checked by
// netpbm, then looked at: one board look, upright glyphs, palette tiles that differ,
// surfaces that tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "assets/texture_files.h"
#include "game/game_state.h"
#include "support/image.h"
#include "support/program_run.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string pathOf(int id) { return std::string(QUENDRA_TEXTURE_DIR) + "/" + textureFiles[id]; }

// One of the images as RGB samples; not ok unless it is RGB with a size.
Image load(int id) {
    Image image = readPpmImage(pathOf(id));
    image.ok = image.ok && image.channels == 3 && image.width > 0 && image.height > 0;
    if (!image.ok)
        image.samples.clear();
    return image;
}

const unsigned char* pixel(const Image& image, int x, int y) {
    return &image.samples[(std::size_t(y) * image.width + x) * 3];
}

struct Size {
    int width, height;
};

// The sizes the images are drawn at: glyphs 64, tiles 128, surfaces up to 256.
Size declaredSize(int id) {
    if (id <= glyphCheck)
        return {64, 64};
    if (id < textureBelt)
        return {128, 128};
    if (id == textureBelt)
        return {256, 64};
    return {256, 256};
}

// [SECTION] Files

TEST(GeneratedImages, ReadBackAtTheirDeclaredSizesAsRgb) {
    for (int id = 0; id < textureCount; ++id) {
        Image image = load(id);
        Size size = declaredSize(id);
        EXPECT_TRUE(image.ok) << textureFiles[id];
        EXPECT_EQ(image.width, size.width) << textureFiles[id];
        EXPECT_EQ(image.height, size.height) << textureFiles[id];
        EXPECT_EQ(image.channels, 3) << textureFiles[id];
    }
}

TEST(GeneratedImages, NetpbmAcceptsEachAsARawPpm) {
    for (int id = 0; id < textureCount; ++id) {
        Size size = declaredSize(id);
        std::string expected = "PPM RAW " + std::to_string(size.width) + " " + std::to_string(size.height) + " 3 255 RGB";
        // Whatever its exit status: pamfile's verdict is in its text.
        const std::string command = "pamfile -machine '" + pathOf(id) + "' 2>&1";
        const std::string said = runProgram(shellCommand(command)).output;
        EXPECT_NE(said.find(expected), std::string::npos) << textureFiles[id] << ": " << said;
    }
}

// [SECTION] The board's glyphs

bool samePixel(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

float luminance(const unsigned char* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

TEST(GeneratedImages, BlankIsOnePanelColourThatFramesEveryGlyph) {
    Image blank = load(glyphBlank);
    ASSERT_TRUE(blank.ok);
    const unsigned char* panel = pixel(blank, 0, 0);
    EXPECT_LT(luminance(panel), 60) << "the panel is dark";
    for (int y = 0; y < blank.height; ++y)
        for (int x = 0; x < blank.width; ++x)
            ASSERT_TRUE(samePixel(pixel(blank, x, y), panel)) << "blank pixel " << x << "," << y;
    // Two-pixel corners of every glyph show the panel, so cells join without seams.
    for (int id = 0; id <= glyphCheck; ++id) {
        Image glyph = load(id);
        ASSERT_TRUE(glyph.ok) << textureFiles[id];
        for (int y : {0, 1, 62, 63})
            for (int x : {0, 1, 62, 63})
                EXPECT_TRUE(samePixel(pixel(glyph, x, y), panel)) << textureFiles[id] << " at " << x << "," << y;
    }
}

// Ink-weighted mean row of the light strokes, and the rows they span.
struct InkSpread {
    int pixels = 0;
    float meanRow = 0;
    int top = 64, bottom = -1;
};

InkSpread inkOf(const Image& glyph) {
    InkSpread ink;
    float weight = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            float light = std::max(0.0f, luminance(pixel(glyph, x, y)) - 60);
            if (light <= 0)
                continue;
            weight += light;
            ink.meanRow += light * y;
            ink.pixels += luminance(pixel(glyph, x, y)) > 200;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    if (weight > 0)
        ink.meanRow /= weight;
    return ink;
}

TEST(GeneratedImages, DigitsAndLettersAreSolidLightInkOfOneHeight) {
    std::set<Bytes> seen;
    for (int id = 0; id < glyphCheck; ++id) {
        if (id == glyphBlank)
            continue;
        Image glyph = load(id);
        ASSERT_TRUE(glyph.ok) << textureFiles[id];
        InkSpread ink = inkOf(glyph);
        EXPECT_GT(ink.pixels, 150) << textureFiles[id] << " has little full-strength ink";
        // Caps and digits share one top and one baseline; the tails of J and Q reach
        // lower but stay off the cell's edge, so rows of the board do not touch.
        EXPECT_NEAR(ink.top, 8, 1) << textureFiles[id];
        EXPECT_GE(ink.bottom, 50) << textureFiles[id];
        EXPECT_LE(ink.bottom, 61) << textureFiles[id];
        EXPECT_TRUE(seen.insert(glyph.samples).second) << textureFiles[id] << " repeats another glyph";
    }
}

// A glyph whose weight sits high (T, 7) or low (L, A) against the middle of its rows
// shows it is stored upright, top row first.
TEST(GeneratedImages, GlyphsAreUpright) {
    static const struct {
        int id;
        bool topHeavy;
    } cases[] = {{glyphLetterA + 'T' - 'A', true}, {7, true}, {glyphLetterA + 'F' - 'A', true},
                 {glyphLetterA + 'L' - 'A', false}, {glyphLetterA + 'A' - 'A', false}};
    for (const auto& c : cases) {
        InkSpread ink = inkOf(load(c.id));
        float middle = (ink.top + ink.bottom) / 2.0f;
        if (c.topHeavy) {
            EXPECT_LT(ink.meanRow, middle - 2) << textureFiles[c.id];
        } else {
            EXPECT_GT(ink.meanRow, middle + 2) << textureFiles[c.id];
        }
    }
}

TEST(GeneratedImages, CheckMarkIsGreenOnThePanel) {
    Image check = load(glyphCheck);
    ASSERT_TRUE(check.ok);
    int green = 0, light = 0;
    for (int y = 0; y < check.height; ++y)
        for (int x = 0; x < check.width; ++x) {
            const unsigned char* p = pixel(check, x, y);
            green += p[1] > 150 && p[1] > p[0] + 80 && p[1] > p[2] + 60;
            light += p[0] > 200 && p[2] > 200;
        }
    EXPECT_GT(green, 200);
    EXPECT_EQ(light, 0) << "no white ink in the check mark";
}

// [SECTION] Palette tiles

enum ColourClass { white, yellow, red, green, golden, otherColour, classCount };

ColourClass classify(const unsigned char* p) {
    int r = p[0], g = p[1], b = p[2];
    if (std::min({r, g, b}) > 200)
        return white;
    if (r > 180 && g > 140 && b < 110 && r - g < 70)
        return yellow;
    if (r > 110 && g < 70 && b < 70)
        return red;
    if (g > r + 10 && g > b + 40)
        return green;
    if (r > 140 && r - g > 35 && r - b > 90)
        return golden;
    return otherColour;
}

// Each tile is mostly its item's colour, and no sauce shows another sauce's colour.
TEST(GeneratedImages, PaletteTilesShowTheirItemsInTheirOwnColours) {
    static const struct {
        int id;
        ColourClass colour;
        bool sauce;
    } cases[] = {{paletteTexture(pickLettuce), green, false}, {paletteTexture(pickPickles), green, false},
                 {paletteTexture(pickMayo), white, true},     {paletteTexture(pickMustard), yellow, true},
                 {paletteTexture(pickKetchup), red, true},    {paletteTexture(pickTopBun), golden, false}};
    static const ColourClass sauces[] = {white, yellow, red};
    std::set<Bytes> seen;
    for (const auto& c : cases) {
        Image tile = load(c.id);
        ASSERT_TRUE(tile.ok) << textureFiles[c.id];
        int counts[classCount] = {};
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < tile.width; ++x)
                ++counts[classify(pixel(tile, x, y))];
        int own = counts[c.colour];
        EXPECT_GT(own, tile.width * tile.height / 8) << textureFiles[c.id];
        for (ColourClass sauce : sauces) {
            if (c.sauce && sauce != c.colour) {
                EXPECT_LT(counts[sauce], own / 20) << textureFiles[c.id] << " colour class " << sauce;
            }
        }
        EXPECT_TRUE(seen.insert(tile.samples).second) << textureFiles[c.id];
    }
}

// [SECTION] Surfaces

// Mean difference between neighbouring columns (or rows) i and i + 1, wrapping.
float stepAcross(const Image& image, int i, bool columns) {
    int count = columns ? image.height : image.width;
    int limit = columns ? image.width : image.height;
    float sum = 0;
    for (int j = 0; j < count; ++j) {
        const unsigned char* a = columns ? pixel(image, i, j) : pixel(image, j, i);
        const unsigned char* b = columns ? pixel(image, (i + 1) % limit, j) : pixel(image, j, (i + 1) % limit);
        for (int c = 0; c < 3; ++c)
            sum += std::fabs(float(a[c]) - float(b[c]));
    }
    return sum / (count * 3);
}

// The step across the wrap (last to first) is no larger than nine in ten steps inside.
TEST(GeneratedImages, SurfacesTileWithoutSeams) {
    for (int id : {int(textureBelt), int(textureMetal), int(textureFloor)}) {
        Image image = load(id);
        ASSERT_TRUE(image.ok) << textureFiles[id];
        for (bool columns : {true, false}) {
            int limit = columns ? image.width : image.height;
            std::vector<float> inside;
            for (int i = 0; i + 1 < limit; ++i)
                inside.push_back(stepAcross(image, i, columns));
            std::sort(inside.begin(), inside.end());
            float ninetiethPercentile = inside[inside.size() * 9 / 10];
            float seam = stepAcross(image, limit - 1, columns);
            EXPECT_LE(seam, ninetiethPercentile) << textureFiles[id] << (columns ? " left to right" : " top to bottom");
        }
    }
}

TEST(GeneratedImages, SurfacesHaveTheirLook) {
    static const struct {
        int id;
        float minLuminance, maxLuminance;
    } cases[] = {{textureBelt, 15, 70}, {textureMetal, 130, 210}, {textureFloor, 60, 150}};
    for (const auto& c : cases) {
        Image image = load(c.id);
        ASSERT_TRUE(image.ok) << textureFiles[c.id];
        double sum = 0;
        for (std::size_t i = 0; i < image.samples.size(); i += 3)
            sum += luminance(&image.samples[i]);
        double mean = sum / (image.samples.size() / 3);
        EXPECT_GT(mean, c.minLuminance) << textureFiles[c.id];
        EXPECT_LT(mean, c.maxLuminance) << textureFiles[c.id];
    }
}

}  // namespace
