// make_textures - draws the game's 47 images and writes them as P6 files.
//
//   make_textures OUTPUT_DIR FONT_FILE        writes every image into OUTPUT_DIR
//   make_textures --contact-sheet DIR SHEET   lays the images of DIR out on one P6 sheet
//
// Glyphs come from a real font through FreeType; the palette tiles are drawn from
// anti-aliased distance shapes; the surfaces are periodic noise, so they tile.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/ppm_reader.h"
#include "assets/texture_files.h"

namespace {

// [SECTION] Canvas and colour

struct Colour {
    // On the 0 to 255 scale, but free to leave it while colours are being worked out; writeP6
    // clips at the end.
    float r, g, b;
};

struct Point {
    // In pixels, x to the right and y downwards. Serves for positions and for the vectors between
    // them.
    float x, y;
};

// sRGB samples 0..255 as floats, rows top first.
struct Canvas {
    int width = 0;
    int height = 0;
    // Three floats a pixel; pixel (x, y) starts at (y * width + x) * 3.
    std::vector<float> rgb;
};

const float pi = 3.14159265f;

Canvas makeCanvas(int width, int height, Colour fill) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.rgb.resize(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < canvas.rgb.size(); i += 3) {
        canvas.rgb[i] = fill.r;
        canvas.rgb[i + 1] = fill.g;
        canvas.rgb[i + 2] = fill.b;
    }
    return canvas;
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// 0 up to edge0, 1 from edge1 on, and an S-curve between. smoothstep(-4, 0, -1) has t = 0.75 and
// gives 0.84. The edges must differ, or this divides by zero.
float smoothstep(float edge0, float edge1, float v) {
    float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A t of 0 gives a and 1 gives b; t is not clamped, so callers keep it within 0..1.
Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scale(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Everything drawn ends up here. Pixels off the canvas are skipped, so shapes may hang over the
// edge; alpha 1 replaces the old colour, and alpha 0.5 of 100 over 40 gives 70.
void blendPixel(Canvas& canvas, int x, int y, Colour colour, float alpha) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || alpha <= 0)
        return;
    float* pixel = &canvas.rgb[(std::size_t(y) * canvas.width + x) * 3];
    pixel[0] += (colour.r - pixel[0]) * alpha;
    pixel[1] += (colour.g - pixel[1]) * alpha;
    pixel[2] += (colour.b - pixel[2]) * alpha;
}

// Does not check its coordinates, unlike blendPixel, so the caller must have done so.
Colour pixelAt(const Canvas& canvas, int x, int y) {
    const float* pixel = &canvas.rgb[(std::size_t(y) * canvas.width + x) * 3];
    return {pixel[0], pixel[1], pixel[2]};
}

// [SECTION] Distance shapes: negative inside, in pixels

float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

float circle(Point p, Point centre, float radius) { return length(minus(p, centre)) - radius; }

float ellipse(Point p, Point centre, float rx, float ry) {
    Point q = minus(p, centre);
    return (length({q.x / rx, q.y / ry}) - 1) * std::min(rx, ry);
}

float capsule(Point p, Point a, Point b, float radius) {
    Point pa = minus(p, a);
    Point ba = minus(b, a);
    // Where the nearest point of the line lies, 0 at a and 1 at b; the clamp makes the ends round.
    // a and b must differ, or this is 0 / 0.
    float h = clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
    return length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

// A round cone: a circle of radius r1 at the origin narrowing to r2 at distance h
// along -y (upwards in the image).
float roundCone(Point p, Point origin, float r1, float r2, float h) {
    // Folded onto its right half, as both sides are alike, and flipped so that q.y counts upwards
    // from the origin.
    Point q = {std::fabs(p.x - origin.x), origin.y - p.y};
    // The slope of the side; the radii may differ by no more than h, or the square root below has
    // a negative argument. The ketchup drop has 27 / 56 = 0.48.
    float b = (r1 - r2) / h;
    float a = std::sqrt(1 - b * b);
    // How far up the side the point lies: below 0 the big circle is nearest, above a * h the small
    // one, and in between the straight side.
    float k = -b * q.x + a * q.y;
    if (k < 0)
        return length(q) - r1;
    if (k > a * h)
        return length({q.x, q.y - h}) - r2;
    return q.x * a + q.y * b - r1;
}

// As y points down, a positive angle turns clockwise on the image.
Point rotate(Point p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Paints a shape with a colour that may vary per pixel. The shader gets the pixel
// centre and the distance to the edge (negative inside). Edges are anti-aliased over
// one pixel, with the distance normalised by its gradient so that warped shapes
// still get a one-pixel edge.
template <class Shape, class Shader>
void paint(Canvas& canvas, Shape shape, Shader shader, float opacity = 1) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // Sampling at pixel centres keeps shapes placed about (64, 64) symmetric on a
            // 128-pixel tile.
            Point p = {x + 0.5f, y + 0.5f};
            float d = shape(p);
            // Saves the four extra shape calls below for pixels well outside. An edge pixel is
            // lost only if the shape's value climbs by more than 8 a pixel, since 4 / 8 is the
            // half pixel where coverage ends.
            if (d > 4)
                continue;
            const float e = 0.25f;
            // The slope of the shape's value, from samples a quarter pixel to either side.
            float gx = (shape(Point{p.x + e, p.y}) - shape(Point{p.x - e, p.y})) / (2 * e);
            float gy = (shape(Point{p.x, p.y + e}) - shape(Point{p.x, p.y - e})) / (2 * e);
            // The lower limit keeps the division below from blowing up where the value is flat, as
            // at the middle of a circle.
            float g = std::max(0.2f, std::sqrt(gx * gx + gy * gy));
            float distance = d / g;
            // Half covered on the edge itself, full from half a pixel inside, none from half a
            // pixel outside; a distance of 0.2 gives 0.3.
            float coverage = clamp01(0.5f - distance);
            if (coverage > 0)
                blendPixel(canvas, x, y, shader(p, distance), coverage * opacity);
        }
}

template <class Shape>
void paintFlat(Canvas& canvas, Shape shape, Colour colour, float opacity = 1) {
    // The shader ignores both the position and the distance.
    paint(canvas, shape, [colour](Point, float) { return colour; }, opacity);
}

// A soft dark shadow of a shape, moved by (dx, dy).
template <class Shape>
void paintShadow(Canvas& canvas, Shape shape, float dx, float dy, float blur, float opacity) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // Looking back by (dx, dy) is what moves the shadow forward by it. Shadows must be
            // painted before their shape, or they darken it.
            float d = shape(Point{x + 0.5f - dx, y + 0.5f - dy});
            // Full opacity from blur inside the edge, half of it on the edge, none from blur
            // outside. The lettuce's 0.45 is thus 0.225 along the shadow's outline.
            float alpha = opacity * (1 - smoothstep(-blur, blur, d));
            blendPixel(canvas, x, y, {10, 14, 24}, alpha);
        }
}

// [SECTION] Periodic noise, so that surfaces tile

float hash(int x, int y, int seed) {
    // Unsigned arithmetic, so the overflow wraps by definition and the same inputs give the same
    // images on every run.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits over 2 to the 24th: from 0 to just below 1, and exact in a float.
    return (h & 0xffffff) / float(0x1000000);
}

// Value noise on a lattice of cellsX by cellsY cells laid over a size x size square,
// wrapping at its edges. Returns 0..1.
float periodicNoise(float x, float y, int size, int cellsX, int cellsY, int seed) {
    float u = x / size * cellsX;
    float v = y / size * cellsY;
    // floor rather than a plain cast, so that negative coordinates fall in the cell to their left.
    int i0 = int(std::floor(u));
    int j0 = int(std::floor(v));
    float fu = u - i0, fv = v - j0;
    // Eases in and out of each lattice point; straight blending would leave visible creases along
    // the cells.
    fu = fu * fu * (3 - 2 * fu);
    fv = fv * fv * (3 - 2 * fv);
    auto at = [&](int i, int j) {
        // Wraps the lattice, which is what makes the noise tile: with 8 cells, index 8 becomes 0
        // and -1 becomes 7. The first % alone would leave -1 negative.
        return hash(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, seed);
    };
    float top = at(i0, j0) + (at(i0 + 1, j0) - at(i0, j0)) * fu;
    float bottom = at(i0, j0 + 1) + (at(i0 + 1, j0 + 1) - at(i0, j0 + 1)) * fu;
    return top + (bottom - top) * fv;
}

// Octaves of periodic noise, each twice as fine; returns about 0..1.
float periodicFractal(float x, float y, int size, int cells, int octaves, int seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // Doubling keeps the cell count whole, so each octave still meets itself at the edges; the
        // changed seed keeps the octaves from repeating one pattern.
        sum += amplitude * periodicNoise(x, y, size, cells << octave, cells << octave, seed + octave);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Brings the sum back to 0..1 whatever the number of octaves: three weigh 1 + 0.5 + 0.25 =
    // 1.75. At least one octave is needed.
    return sum / weight;
}

// [SECTION] Glyphs of the order board

const int glyphSize = 64;
const Colour panelColour = {28, 32, 42};
const Colour glyphInk = {246, 240, 222};
const Colour checkGreen = {72, 208, 96};

// A plain power of 2.2 stands in for the sRGB curve; toSrgb undoes it, and clamps first because a
// negative base would give NaN.
float toLinear(float v) { return std::pow(v / 255, 2.2f); }
float toSrgb(float v) { return 255 * std::pow(clamp01(v), 1 / 2.2f); }

// Mixes ink over panel in linear light, so that light strokes keep their weight.
Colour inkOver(Colour panel, Colour ink, float coverage) {
    // Half coverage of white on black comes out as 186 here, where mixing the stored values would
    // give 128.
    return {toSrgb(toLinear(panel.r) + (toLinear(ink.r) - toLinear(panel.r)) * coverage),
            toSrgb(toLinear(panel.g) + (toLinear(ink.g) - toLinear(panel.g)) * coverage),
            toSrgb(toLinear(panel.b) + (toLinear(ink.b) - toLinear(panel.b)) * coverage)};
}

// Has no destructor: writeAll releases both handles, and a null one means that step was not
// reached.
struct GlyphFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int baseline = 0;  // row of the baseline in a glyph image
};

const int glyphPixelSize = 57;  // cap height about 42 of 64 pixels
const int glyphMaxWidth = 50;   // wider letters are narrowed to this

// On failure the font may be half open; the caller still has to release what is set.
bool openFont(GlyphFont& font, const char* fileName) {
    if (FT_Init_FreeType(&font.library) != 0) {
        std::fprintf(stderr, "make_textures: FreeType did not start\n");
        return false;
    }
    if (FT_New_Face(font.library, fileName, 0, &font.face) != 0) {
        std::fprintf(stderr, "make_textures: cannot open the font \"%s\"\n", fileName);
        return false;
    }
    // Width 0 means the same as the height.
    FT_Set_Pixel_Sizes(font.face, 0, glyphPixelSize);
    if (FT_Load_Char(font.face, 'H', FT_LOAD_RENDER) != 0) {
        std::fprintf(stderr, "make_textures: the font \"%s\" has no letter H\n", fileName);
        return false;
    }
    // Rows from the baseline to the top of the H. A height of 42 puts the baseline at (64 + 42) /
    // 2 - 2 = 51 and the top of the H at row 9.
    int capHeight = font.face->glyph->bitmap_top;
    // Centred, then lifted two pixels so that the tails of J and Q stay inside the cell.
    font.baseline = (glyphSize + capHeight) / 2 - 2;
    return true;
}

// Renders one character, narrowed horizontally when it would crowd its neighbours.
bool renderCharacter(GlyphFont& font, char character) {
    // A transform stays set on the face, so it is cleared to measure the character at its natural
    // width.
    FT_Set_Transform(font.face, nullptr, nullptr);
    if (FT_Load_Char(font.face, character, FT_LOAD_RENDER) != 0)
        return false;
    int width = int(font.face->glyph->bitmap.width);
    if (width <= glyphMaxWidth)
        return true;
    // FreeType's 16.16 fixed point, where 0x10000 is 1. A letter 60 wide gets 65536 * 50 / 60,
    // about 0.83 across, and keeps its height.
    FT_Matrix narrow = {FT_Fixed(65536.0 * glyphMaxWidth / width), 0, 0, 0x10000};
    FT_Set_Transform(font.face, &narrow, nullptr);
    // The transform takes effect on loading, so the character is loaded and rendered a second
    // time.
    bool ok = FT_Load_Char(font.face, character, FT_LOAD_RENDER) == 0;
    FT_Set_Transform(font.face, nullptr, nullptr);
    return ok;
}

// The bitmap belongs to the face and lasts until the next load, so it is used up here before
// another character is rendered.
bool drawCharacter(Canvas& canvas, GlyphFont& font, char character) {
    if (!renderCharacter(font, character))
        return false;
    const FT_Bitmap& bitmap = font.face->glyph->bitmap;
    // Centred by the width of the ink; vertically the shared baseline decides, so that letters
    // line up from one image to the next.
    int left = (glyphSize - int(bitmap.width)) / 2;
    int top = font.baseline - font.face->glyph->bitmap_top;
    for (unsigned int row = 0; row < bitmap.rows; ++row)
        for (unsigned int column = 0; column < bitmap.width; ++column) {
            // Rows are pitch bytes apart, which can be more than the width.
            float coverage = bitmap.buffer[row * bitmap.pitch + column] / 255.0f;
            int x = left + int(column), y = top + int(row);
            // Needed although blendPixel checks too, because pixelAt reads the canvas first.
            if (x < 0 || y < 0 || x >= glyphSize || y >= glyphSize)
                continue;
            // Alpha is 1 because inkOver has already mixed the ink with what was there.
            blendPixel(canvas, x, y, inkOver(pixelAt(canvas, x, y), glyphInk, coverage), 1);
        }
    return true;
}

void drawCheckMark(Canvas& canvas) {
    const Point a = {15, 34}, b = {27, 46}, c = {50, 18};
    // The smaller of two distances joins the strokes into one shape, so the corner is not painted
    // twice.
    paintFlat(canvas, [&](Point p) { return std::min(capsule(p, a, b, 4.6f), capsule(p, b, c, 4.6f)); },
              checkGreen);
}

// [SECTION] Palette tiles

const int tileSize = 128;

// A slate plate with a darker rim and a lit centre, the same behind every item.
Canvas makeTileBackground() {
    // This fill stays visible as the rim; the plate painted next covers the middle.
    Canvas canvas = makeCanvas(tileSize, tileSize, {44, 60, 86});
    const Colour centre = {96, 124, 160}, edge = {62, 82, 112};
    // The larger of the two offsets makes a square: the plate reaches 60 pixels from the centre,
    // from 4 to 124.
    paint(canvas, [](Point p) { return std::max(std::fabs(p.x - 64), std::fabs(p.y - 64)) - 60; },
          [&](Point p, float) {
              // Brightest at (56, 52), a little up and left, and down to the edge colour 90 pixels
              // away.
              float t = clamp01(length(minus(p, {56, 52})) / 90);
              return mix(centre, edge, t);
          });
    paintFlat(canvas, [](Point p) { return std::fabs(std::max(std::fabs(p.x - 64), std::fabs(p.y - 64)) - 58.5f) - 0.7f; },
              {130, 156, 190}, 0.5f);
    return canvas;
}

// Lettuce: one ruffled leaf with a pale midrib and veins.
float lettuceLeaf(Point p) {
    Point q = minus(p, {64, 62});
    float angle = std::atan2(q.y, q.x);
    // The factors of angle are whole numbers so that the waves meet where atan2 jumps from pi to
    // -pi; otherwise the leaf would show a notch on its left.
    float ruffle = 1 + 0.06f * std::sin(11 * angle) + 0.025f * std::sin(23 * angle + 0.7f);
    float rx = 50 * ruffle, ry = 44 * ruffle;
    return (length({q.x / rx, q.y / ry}) - 1) * 44;
}

float lettuceVeins(Point p) {
    float veins = capsule(p, {64, 112}, {64, 30}, 2.6f);
    static const float rows[] = {96, 80, 64, 48};
    for (float y0 : rows) {
        // Lower veins reach further: 39.6 pixels to each side at y 96, 30 at y 48.
        float reach = 30 + (y0 - 48) * 0.2f;
        veins = std::min(veins, capsule(p, {64, y0}, {64 - reach, y0 - 20}, 1.5f));
        veins = std::min(veins, capsule(p, {64, y0}, {64 + reach, y0 - 20}, 1.5f));
    }
    // The larger of two distances keeps only what lies in both, so the veins stop about 4 pixels
    // short of the leaf's edge.
    return std::max(veins, lettuceLeaf(p) + 4);
}

void drawLettuce(Canvas& canvas) {
    // Painted from the back forwards: shadow, leaf, stem, then veins over both.
    paintShadow(canvas, lettuceLeaf, 3, 5, 5, 0.45f);
    paint(canvas, lettuceLeaf, [](Point p, float d) {
        Point q = minus(p, {64, 70});
        float t = clamp01(length({q.x / 50, q.y / 44}));
        float angle = std::atan2(q.y, q.x);
        Colour colour = mix({178, 226, 96}, {56, 148, 44}, std::pow(t, 1.3f));
        // The t * t lets the ripples fade out towards the middle of the leaf.
        colour = scale(colour, 1 + 0.12f * std::sin(11 * angle + 1.2f) * t * t);
        return mix(colour, {34, 104, 34}, smoothstep(-4, 0, d));
    });
    // The negated leaf cuts the stem off deeper than 6 inside the leaf, so it seems to come out
    // from under it.
    paintFlat(canvas, [](Point p) { return std::max(capsule(p, {64, 116}, {64, 100}, 3.2f), -lettuceLeaf(p) - 6); },
              {196, 226, 140});
    paintFlat(canvas, lettuceVeins, {214, 240, 168}, 0.75f);
}

// Pickles: three slices, dark skin, pale flesh, a ring of seeds.
const Point pickleCentres[] = {{44, 50}, {86, 48}, {64, 88}};
const float pickleRadius = 27;

float pickleSlice(Point p, Point centre) {
    Point q = minus(p, centre);
    // Thirteen whole waves around, so the outline closes without a step.
    float angle = std::atan2(q.y, q.x);
    return length(q) - pickleRadius * (1 + 0.025f * std::sin(13 * angle));
}

void drawPickleSlice(Canvas& canvas, Point centre, float turn) {
    auto slice = [centre](Point p) { return pickleSlice(p, centre); };
    paintShadow(canvas, slice, 3, 4, 4, 0.45f);
    paint(canvas, slice, [centre](Point p, float d) {
        float t = clamp01(length(minus(p, centre)) / pickleRadius);
        Colour flesh = mix({212, 222, 120}, {158, 188, 70}, t * t);
        // d is negative inside, so this is the outer 4.5 pixels, where the skin is blended in.
        if (d > -4.5f)
            return mix(flesh, {44, 92, 30}, smoothstep(-5.5f, -3.5f, d));
        // A faint ring at 0.72 of the radius, about 19 pixels out, fading within 1.6 pixels to
        // either side.
        return mix(flesh, {130, 164, 56}, 0.6f * (1 - smoothstep(0, 1.6f, std::fabs(t - 0.72f) * pickleRadius)));
    });
    for (int seed = 0; seed < 7; ++seed) {
        // Seven seeds evenly spaced on a circle of 13 pixels; turn shifts them all, so that the
        // slices do not look alike.
        float angle = turn + seed * 2 * pi / 7;
        Point at = {centre.x + 13 * std::cos(angle), centre.y + 13 * std::sin(angle)};
        paintFlat(canvas, [at, angle](Point p) {
            // Turning the pixel back by the seed's angle leaves a level ellipse to test, so the
            // long axis points away from the slice's centre.
            Point q = rotate(minus(p, at), -angle);
            return ellipse({q.x, q.y}, {0, 0}, 4.2f, 2.4f);
        }, {236, 234, 178});
    }
}

void drawPickles(Canvas& canvas) {
    // One turn for each entry of pickleCentres. The slices overlap, and a later one covers the
    // earlier.
    static const float turns[] = {0.3f, 1.1f, 0.7f};
    for (int i = 0; i < 3; ++i)
        drawPickleSlice(canvas, pickleCentres[i], turns[i]);
}

// Mayonnaise: a white swirled dollop of three tiers and a curl on top.
float mayoTier(Point p, int tier) {
    // From the bottom tier up; tier must be 0 to 2 and picks from all three tables.
    static const Point centres[] = {{64, 92}, {64, 72}, {62, 54}};
    static const float rx[] = {44, 34, 23}, ry[] = {17, 15, 13};
    return ellipse(p, centres[tier], rx[tier], ry[tier]);
}

float mayoCurl(Point p) { return roundCone(p, {62, 46}, 10, 2.5f, 20); }

float mayoDollop(Point p) {
    // The whole outline, used for one common shadow; the parts are painted one by one so that each
    // gets its own dark lower edge.
    return std::min(std::min(mayoTier(p, 0), mayoTier(p, 1)), std::min(mayoTier(p, 2), mayoCurl(p)));
}

template <class Shape>
void paintCream(Canvas& canvas, Shape shape, float top, float bottom) {
    paint(canvas, shape, [top, bottom](Point p, float d) {
        // 0 at the row top and 1 at the row bottom, which must differ. Squared below, so the shade
        // gathers low down: between 76 and 110, row 93 is only a quarter of the way to the dark
        // colour.
        float t = clamp01((p.y - top) / (bottom - top));
        Colour colour = mix({255, 254, 246}, {206, 204, 192}, t * t);
        return mix(colour, {170, 168, 158}, smoothstep(-2.5f, 0, d) * 0.8f);
    });
}

void drawMayo(Canvas& canvas) {
    paintShadow(canvas, mayoDollop, 3, 5, 5, 0.5f);
    // Bottom tier first, so that each higher one covers the back of the one below.
    paintCream(canvas, [](Point p) { return mayoTier(p, 0); }, 76, 110);
    paintCream(canvas, [](Point p) { return mayoTier(p, 1); }, 58, 88);
    paintCream(canvas, [](Point p) { return mayoTier(p, 2); }, 42, 68);
    paintCream(canvas, mayoCurl, 26, 56);
    // Soft glints on the upper left of each tier.
    static const float glints[][4] = {{46, 84, 12, 4}, {50, 65, 8, 3.4f}, {54, 49, 5, 2.6f}};
    for (int tier = 0; tier < 3; ++tier) {
        const float* g = glints[tier];
        paintFlat(canvas, [g, tier](Point p) {
            // Cut to 2 inside the tier, so a glint cannot spill over its edge.
            return std::max(ellipse(p, {g[0], g[1]}, g[2], g[3]), mayoTier(p, tier) + 2);
        }, {255, 255, 255}, 0.8f);
    }
}

// Mustard: a thick squiggle, as squeezed from a bottle.
const int mustardPoints = 48;

// The curve is cut into 48 short capsules and the nearest one counts. lift moves the whole line
// up, which the highlight uses.
float mustardLine(Point p, float radius, float lift) {
    float best = 1e9f;
    Point previous = {0, 0};
    for (int i = 0; i <= mustardPoints; ++i) {
        float t = float(i) / mustardPoints;
        // Runs from x 20 to 108 in two and a half waves, whose height grows from 19.5 to 26
        // pixels.
        Point at = {20 + 88 * t, 66 - lift + 26 * std::sin(t * 2.5f * 2 * pi + 0.4f) * (0.75f + 0.25f * t)};
        // The first point has no predecessor to draw from.
        if (i > 0)
            best = std::min(best, capsule(p, previous, at, radius));
        previous = at;
    }
    return best;
}

void drawMustard(Canvas& canvas) {
    auto line = [](Point p) { return mustardLine(p, 9, 0); };
    paintShadow(canvas, line, 3, 5, 4, 0.5f);
    paint(canvas, line, [](Point, float d) {
        return mix({250, 202, 36}, {186, 130, 8}, smoothstep(-3, 0, d));
    });
    // The same curve, thinner and 3.5 pixels higher, gives the shine along the upper side.
    paintFlat(canvas, [](Point p) { return mustardLine(p, 2.6f, 3.5f); }, {255, 238, 140}, 0.85f);
}

// Ketchup: a red drop with two splashes.
float ketchupDrop(Point p) { return roundCone(p, {64, 80}, 30, 3, 56); }

void drawKetchup(Canvas& canvas) {
    static const Point splashes[] = {{24, 100}, {104, 96}, {100, 34}};
    static const float sizes[] = {7, 5, 4};
    // Drop and splashes joined into one shape, so they share a single shadow and one shading.
    auto all = [](Point p) {
        float d = ketchupDrop(p);
        for (int i = 0; i < 3; ++i)
            d = std::min(d, circle(p, splashes[i], sizes[i]));
        return d;
    };
    paintShadow(canvas, all, 3, 5, 4, 0.5f);
    paint(canvas, all, [](Point p, float d) {
        float t = clamp01(length(minus(p, {52, 64})) / 60);
        Colour colour = mix({224, 36, 30}, {140, 10, 14}, t);
        return mix(colour, {110, 6, 10}, smoothstep(-3, 0, d));
    });
    paintFlat(canvas, [](Point p) {
        // The pixel is turned clockwise by 0.5, so the glint itself leans the other way, along the
        // left side of the drop.
        Point q = rotate(minus(p, {50, 72}), 0.5f);
        return ellipse(q, {0, 0}, 7, 13);
    }, {255, 150, 140}, 0.7f);
    paintFlat(canvas, [](Point p) { return circle(p, {22, 98}, 1.8f); }, {255, 170, 160}, 0.7f);
}

// Top bun: a golden dome with a pale underside and sesame seeds.
float bunShape(Point p) {
    float dome = ellipse(p, {64, 86}, 50, 54);
    float flat = p.y - 94;
    // The larger distance keeps what lies in both: the dome, cut off flat at row 94.
    return std::max(dome + 3, flat + 3) - 3;
}

void drawBun(Canvas& canvas) {
    paintShadow(canvas, bunShape, 3, 5, 5, 0.5f);
    paint(canvas, bunShape, [](Point p, float d) {
        float t = clamp01(length(minus(p, {54, 48})) / 62);
        Colour crust = mix({236, 168, 72}, {168, 92, 30}, std::pow(t, 1.4f));
        // The lower part turns pale between rows 84 and 88, above the flat cut at 94.
        if (p.y > 84)
            crust = mix(crust, {236, 206, 150}, smoothstep(84, 88, p.y));
        return mix(crust, {130, 70, 24}, smoothstep(-3, 0, d) * 0.8f);
    });
    paintFlat(canvas, [](Point p) { return ellipse(p, {50, 50}, 18, 9); }, {255, 214, 140}, 0.35f);
    // Centre x, centre y and turn in radians of each seed.
    static const float seeds[][3] = {{64, 44, 0.1f}, {44, 54, -0.5f}, {84, 52, 0.6f}, {54, 68, 0.2f},
                                     {76, 70, -0.3f}, {32, 72, -0.9f}, {98, 70, 0.9f}, {64, 58, 1.4f},
                                     {88, 38, 0.5f}, {40, 38, -0.3f}, {66, 76, -1.2f}, {104, 76, 1.2f},
                                     {24, 78, -1.1f}};
    for (const auto& seed : seeds) {
        auto shape = [&seed](Point p) {
            float grain = ellipse(rotate(minus(p, {seed[0], seed[1]}), seed[2]), {0, 0}, 4.4f, 2.4f);
            // Seeds near the rim are cut to 3 inside the bun, so none sticks out of it.
            return std::max(grain, bunShape(p) + 3);
        };
        paintShadow(canvas, shape, 0.8f, 1.2f, 1, 0.35f);
        paintFlat(canvas, shape, {252, 242, 206});
    }
}

// [SECTION] Surfaces

// Belt: dark rubber with raised ridges across the running direction (the image's x).
Canvas makeBelt() {
    // The width must be a multiple of the period, here 32 ridges, or the pattern would break where
    // the image repeats.
    const int width = 256, height = 64, period = 8;
    Canvas canvas = makeCanvas(width, height, {0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float phase = float(x % period) + 0.5f;
            // A rising step times a falling one makes a bump: full for phases 2 to 4, nothing
            // below 1 or above 5. The lit front and the shaded back are made the same way.
            float ridge = smoothstep(1, 2, phase) * (1 - smoothstep(4, 5, phase));
            float lit = smoothstep(1, 2, phase) * (1 - smoothstep(2, 3, phase));
            float shade = smoothstep(5, 5.5f, phase) * (1 - smoothstep(6.5f, 7.5f, phase));
            // Multiplying y by 4 stretches the 64 rows over the noise's 256, so it wraps from top
            // to bottom as well as sideways.
            float grain = periodicFractal(float(x), float(y) * 4, width, 32, 3, 11) - 0.5f;
            float wear = periodicNoise(float(x), float(y) * 4, width, 8, 4, 17) - 0.5f;
            float v = 34 + 16 * ridge + 22 * lit - 14 * shade + 12 * grain + 8 * wear;
            blendPixel(canvas, x, y, {v, v + 1, v + 4}, 1);
        }
    return canvas;
}

// Metal: brushed steel, long fine streaks along x.
Canvas makeMetal() {
    const int size = 256;
    Canvas canvas = makeCanvas(size, size, {0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 8 cells across but 256 down: each is 32 pixels long and one high, which gives the
            // brushed look. The streaks below are 128 by 4.
            float fine = periodicNoise(float(x), float(y), size, 8, 256, 3) - 0.5f;
            float streak = periodicNoise(float(x), float(y), size, 2, 64, 5) - 0.5f;
            float cloud = periodicFractal(float(x), float(y), size, 2, 3, 7) - 0.5f;
            // The noises are centred on 0, so the value stays within 29 of 168 and is not clipped.
            float v = 168 + 22 * fine + 16 * streak + 20 * cloud;
            blendPixel(canvas, x, y, {v - 4, v, v + 6}, 1);
        }
    return canvas;
}

// Floor: two by two quarry tiles with grout lines that fall on the image's edges
// and centre lines, so the tiles continue across repeats.
Canvas makeFloor() {
    const int size = 256, tile = 128;
    Canvas canvas = makeCanvas(size, size, {0, 0, 0});
    static const Colour tones[] = {{166, 82, 58}, {148, 70, 50}, {142, 66, 46}, {160, 80, 54}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance to the nearest grout line, a multiple of 128: column 0 gives 0.5 and column
            // 255 gives -0.5, so half the line lies on either side of the repeat.
            float px = (x + 0.5f) - tile * std::floor((x + 0.5f) / tile + 0.5f);
            float py = (y + 0.5f) - tile * std::floor((y + 0.5f) / tile + 0.5f);
            float edge = std::min(std::fabs(px), std::fabs(py));
            // 0 and 1 for the upper tiles, 2 and 3 for the lower, matching the four tones.
            int index = (x / tile) + 2 * (y / tile);
            float mottle = periodicFractal(float(x), float(y), size, 8, 4, 23) - 0.5f;
            Colour tileColour = scale(tones[index], 1 + 0.22f * mottle);
            // Up to a quarter darker towards the grout, beginning 7 pixels away.
            tileColour = scale(tileColour, 1 - 0.25f * (1 - smoothstep(2.5f, 7, edge)));
            // Roughly 1.5 in 100 pixels become a dark speck.
            float speck = hash(x, y, 29) > 0.985f ? 0.8f : 1;
            tileColour = scale(tileColour, speck);
            float grout = 1 - smoothstep(1.6f, 2.6f, edge);
            float g = 132 + 24 * (periodicNoise(float(x), float(y), size, 64, 64, 31) - 0.5f);
            blendPixel(canvas, x, y, mix(tileColour, {g, g - 4, g - 10}, grout), 1);
        }
    return canvas;
}

// [SECTION] The table of images

// The character each glyph texture shows, by TextureId: digits, blank, letters A-Z.
// The check mark (glyphCheck) is drawn as a shape.
const char glyphCharacters[] = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The position in the string is the TextureId, so a character added or lost would shift the images
// after it. The 1 is the terminating zero.
static_assert(sizeof glyphCharacters - 1 == glyphCheck, "one character per glyph before the check mark");

struct TileArt {
    TextureId id;
    // Draws onto a background already made; the surfaces below make their whole canvas instead.
    void (*draw)(Canvas&);
};

const TileArt tileArt[] = {
    {paletteTexture(pickLettuce), drawLettuce}, {paletteTexture(pickPickles), drawPickles},
    {paletteTexture(pickMayo), drawMayo},       {paletteTexture(pickMustard), drawMustard},
    {paletteTexture(pickKetchup), drawKetchup}, {paletteTexture(pickTopBun), drawBun},
};

struct SurfaceArt {
    TextureId id;
    Canvas (*make)();
};

const SurfaceArt surfaceArt[] = {{textureBelt, makeBelt}, {textureMetal, makeMetal}, {textureFloor, makeFloor}};

std::string pathOf(const std::string& dir, TextureId id) {
    // The names come from the game's own table, so the files are called what the game looks for.
    return dir + "/" + textureFiles[id];
}

bool writeP6(const Canvas& canvas, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "make_textures: cannot write \"%s\"\n", path.c_str());
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", canvas.width, canvas.height);
    std::vector<unsigned char> bytes(canvas.rgb.size());
    // Clipped before the cast, since shading can leave 0..255, and rounded rather than cut off:
    // 127.6 is stored as 128.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::lround(std::min(255.0f, std::max(0.0f, canvas.rgb[i]))));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the expression so that it runs even after a short write; it also
    // reports failures of data still in the buffer.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "make_textures: writing \"%s\" failed\n", path.c_str());
    return ok;
}

bool writeGlyphs(const std::string& dir, GlyphFont& font) {
    for (TextureId id = 0; id < glyphCheck; ++id) {
        const char c = glyphCharacters[id];
        Canvas canvas = makeCanvas(glyphSize, glyphSize, panelColour);
        // The blank is written as a bare panel without asking the font.
        if (c != ' ' && !drawCharacter(canvas, font, c)) {
            std::fprintf(stderr, "make_textures: the font cannot render '%c'\n", c);
            return false;
        }
        if (!writeP6(canvas, pathOf(dir, id)))
            return false;
    }
    Canvas check = makeCanvas(glyphSize, glyphSize, panelColour);
    drawCheckMark(check);
    return writeP6(check, pathOf(dir, glyphCheck));
}

bool writeAll(const std::string& dir, const char* fontFile) {
    GlyphFont font;
    // A font that does not open skips the glyphs, and ok then holds back everything that follows.
    bool ok = openFont(font, fontFile) && writeGlyphs(dir, font);
    // Runs after a failure too. The face goes before the library, which would take its faces with
    // it and leave this handle dangling.
    if (font.face)
        FT_Done_Face(font.face);
    if (font.library)
        FT_Done_FreeType(font.library);
    for (const TileArt& art : tileArt) {
        if (!ok)
            break;
        // A fresh background for each tile, since draw paints straight onto it.
        Canvas canvas = makeTileBackground();
        art.draw(canvas);
        ok = writeP6(canvas, pathOf(dir, art.id));
    }
    // Once ok is false, neither the making nor the writing of later surfaces runs.
    for (const SurfaceArt& art : surfaceArt)
        ok = ok && writeP6(art.make(), pathOf(dir, art.id));
    return ok;
}

// [SECTION] Contact sheet

const int sheetWidth = 944;
const int sheetGap = 8;
const Colour sheetBackground = {120, 122, 128};

// Every image file in TextureId order, grouped into rows of like images: glyphs, tiles, surfaces.
std::vector<std::vector<std::string>> sheetRows() {
    std::vector<std::vector<std::string>> rows(3);
    // Grouping goes by number alone, so it relies on the ids running glyphs, tiles, surfaces with
    // textureBelt as the first surface.
    for (TextureId id = 0; id < textureCount; ++id)
        rows[id <= glyphCheck ? 0 : id < textureBelt ? 1 : 2].push_back(textureFiles[id]);
    return rows;
}

struct SheetImage {
    int x, y, width, height;
    // From readPpm, to be freed with delete[]; writeContactSheet does so for everything in placed.
    unsigned char* rgb;
};

// Reads one group and lays it out from left to right without drawing. y comes in as the group's
// top and leaves as the top of the next.
bool placeRow(const std::string& dir, const std::vector<std::string>& names, int& y,
              std::vector<SheetImage>& placed) {
    int x = sheetGap, lineHeight = 0;
    for (const std::string& name : names) {
        SheetImage image = {0, 0, 0, 0, nullptr};
        int channels = 0;
        image.rgb = readPpm((dir + "/" + name).c_str(), image.width, image.height, channels);
        // This image is not in placed yet, so it is freed here; those placed earlier are left to
        // the caller.
        if (!image.rgb || channels != 3) {
            std::fprintf(stderr, "make_textures: cannot read \"%s/%s\" as an RGB image\n", dir.c_str(), name.c_str());
            delete[] image.rgb;
            return false;
        }
        // A 64-pixel glyph takes 72 with its gap, and 8 + 13 * 72 is exactly 944, so 13 glyphs fit
        // on a line and the 14th starts a new one.
        if (x + image.width + sheetGap > sheetWidth) {
            x = sheetGap;
            y += lineHeight + sheetGap;
            lineHeight = 0;
        }
        image.x = x;
        image.y = y;
        placed.push_back(image);
        x += image.width + sheetGap;
        lineHeight = std::max(lineHeight, image.height);
    }
    // Three gaps set the next group apart from this one.
    y += lineHeight + sheetGap * 3;
    return true;
}

bool writeContactSheet(const std::string& dir, const std::string& sheetPath) {
    std::vector<SheetImage> placed;
    int y = sheetGap;
    bool ok = true;
    // The layout comes first because the sheet's height is known only after the last group.
    for (const auto& row : sheetRows())
        ok = ok && placeRow(dir, row, y, placed);
    if (ok) {
        // Takes back two of the three gaps placeRow added after the last group, leaving one as the
        // lower margin.
        Canvas sheet = makeCanvas(sheetWidth, y - sheetGap * 2, sheetBackground);
        for (const SheetImage& image : placed)
            for (int row = 0; row < image.height; ++row)
                for (int column = 0; column < image.width; ++column) {
                    const unsigned char* pixel = image.rgb + (std::size_t(row) * image.width + column) * 3;
                    blendPixel(sheet, image.x + column, image.y + row, {float(pixel[0]), float(pixel[1]), float(pixel[2])}, 1);
                }
        ok = writeP6(sheet, sheetPath);
    }
    // Reached on failure as well, when placed holds the images read before it.
    for (SheetImage& image : placed)
        delete[] image.rgb;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested first because this form has one argument more than the plain one checked below.
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0)
        return writeContactSheet(argv[2], argv[3]) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: make_textures OUTPUT_DIR FONT_FILE\n"
                     "       make_textures --contact-sheet TEXTURE_DIR SHEET.ppm\n");
        // 2 for wrong usage, 1 for work that failed, so a build script can tell them apart.
        return 2;
    }
    return writeAll(argv[1], argv[2]) ? 0 : 1;
}
