// The kitchen drawn into a real window: GL state after each drawing step, what lands on which
// pixel from the start-up camera (every textured surface, each picture the right way round), the
// surfaces' and the board's shapes sent in order as GL feedback reports them, each model a closed
// solid over the points its description gives, the belt path, and the box and burger.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "assets/textures.h"
#include "game/game_state.h"
#include "render/board_panels.h"
#include "render/burger_box.h"
#include "render/burger_models.h"
#include "loop/turn.h"
#include "render/display.h"
#include "render/fixtures.h"
#include "support/geometry.h"
#include "support/gl_feedback.h"
#include "support/gl_window.h"
#include "support/kitchen_places.h"
#include "support/row_name.h"
#include "support/row_print.h"
#include "support/startup_camera.h"
#include "support/window_pixels.h"

namespace {

const double pi = 3.14159265358979;

// [SECTION] Test images: every texture four colours, one in each quadrant

// The 19 hues with channels of 0, 128 and 255 and a brightest channel of 255: any two differ
// by half of the brightest channel somewhere, which lighting cannot blur.
std::vector<Rgb> hues() {
    std::vector<Rgb> list;
    for (int r : {0, 128, 255})
        for (int g : {0, 128, 255})
            for (int b : {0, 128, 255})
                if (std::max({r, g, b}) == 255)
                    list.push_back({r, g, b});
    return list;
}

// Quadrants of an image as it stands: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
// Its top row is t = 0, its left column s = 0.
int quadrantOf(double s, double t) {
    const double fs = s - std::floor(s), ft = t - std::floor(t);
    return (ft >= 0.5 ? 2 : 0) + (fs >= 0.5 ? 1 : 0);
}

// The textures the tests look at get hue sets of their own; every other id shares one. In any
// one quadrant no two of them share a hue, so a swapped picture shows as well as a turned one.
const int imagesWithOwnHues[] = {paletteTexture(pickLettuce), paletteTexture(pickPickles), paletteTexture(pickMayo),
                                 paletteTexture(pickMustard), paletteTexture(pickKetchup), textureBun,
                                 textureBelt,                 textureMetal,                textureFloor,
                                 glyphBlank,                  glyphCheck,                  1,
                                 2,                           3,                           4,
                                 5};

Rgb imageColour(int textureId, int quadrant) {
    static const std::vector<Rgb> list = hues();
    int index = 16;
    for (int i = 0; i < 16; ++i)
        if (imagesWithOwnHues[i] == textureId)
            index = i;
    return list[(index + 5 * quadrant) % list.size()];
}

Rgb imageColourAt(int textureId, double s, double t) {
    return imageColour(textureId, quadrantOf(s, t));
}

void uploadImage(int textureId) {
    unsigned char texels[12];
    for (int q = 0; q < 4; ++q) {
        const Rgb c = imageColour(textureId, q);
        texels[3 * q] = static_cast<unsigned char>(c.r);
        texels[3 * q + 1] = static_cast<unsigned char>(c.g);
        texels[3 * q + 2] = static_cast<unsigned char>(c.b);
    }
    glBindTexture(GL_TEXTURE_2D, game.textures[textureId]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Rows from the image's top, as the game uploads its pictures: texel row 0 is t = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
}

// The window with the game's fixed GL state, every TextureId holding its four-colour image.
void openWindowWithTestImages() {
    static bool done = false;
    openTestWindow();
    if (done)
        return;
    glGenTextures(textureCount, game.textures);
    for (int id = 0; id < textureCount; ++id)
        uploadImage(id);
    glBindTexture(GL_TEXTURE_2D, 0);
    done = true;
}

// [SECTION] Board pattern: blank everywhere but marked cells at the corners and near the middle

struct MarkedCell {
    int row, column;
    GlyphCode code;
};

const MarkedCell markedCells[] = {{0, 0, glyphCheck}, {0, 15, 1}, {10, 0, 2}, {10, 15, 3}, {5, 7, 4}};

void fillTestBoard() {
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardStride; ++c)
            game.boardGrid[r * boardStride + c] = c < boardColumns ? glyphBlank : 5;  // 5 must never show
    for (const MarkedCell& cell : markedCells)
        game.boardGrid[cell.row * boardStride + cell.column] = cell.code;
}

GlyphCode cellCode(int row, int column) {
    for (const MarkedCell& cell : markedCells)
        if (cell.row == row && cell.column == column)
            return cell.code;
    return glyphBlank;
}

void resetGame() {
    resetKitchenAndInput();
    fillTestBoard();
}

// [SECTION] The kitchen as drawn, the test's own copy: every quad with its texture coordinates

struct TexturedQuad {
    const char* name;
    TextureId texture;
    Shape shape;
};

// The id under which the texture table names the file; -1 when it names it nowhere.
TextureId textureOfFile(const char* file) {
    for (int id = 0; id < textureCount; ++id)
        if (std::string(textureFiles[id]) == file)
            return id;
    return -1;
}

Shape texturedQuad(std::vector<Vec> corners, std::vector<std::pair<double, double>> st) {
    return Shape{Shape::quad, corners, st};
}

const std::vector<std::pair<double, double>> onceOver = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};

const std::vector<TexturedQuad>& kitchenQuads() {
    static const std::vector<TexturedQuad> quads = [] {
        std::vector<TexturedQuad> q = {
            {"floor", textureFloor,
             texturedQuad({{12, -6, 12}, {-12, -6, 12}, {-12, -6, -12}, {12, -6, -12}},
                          {{10, 10}, {0, 10}, {0, 0}, {10, 0}})},
            {"hood back wall", textureMetal,
             texturedQuad({{-8, -0.4, -2}, {-4, -0.4, -2}, {-4, 3, -2}, {-8, 3, -2}}, onceOver)},
            {"hood front wall", textureMetal,
             texturedQuad({{-8, -0.4, 2}, {-4, -0.4, 2}, {-4, 3, 2}, {-8, 3, 2}}, onceOver)},
            {"hood roof", textureMetal, texturedQuad({{-8, 3, 2}, {-4, 3, 2}, {-4, 3, -2}, {-8, 3, -2}}, onceOver)},
            {"hood end wall", textureMetal,
             texturedQuad({{-8, -0.4, 2}, {-8, 3, 2}, {-8, 3, -2}, {-8, -0.4, -2}}, onceOver)},
            {"counter", textureMetal,
             texturedQuad({{-4, -0.01, 2}, {-4, -0.01, 4}, {8, -0.01, 4}, {8, -0.01, 2}}, onceOver)},
            {"belt", textureBelt,
             texturedQuad({{8, -0.01, 1.5}, {-8, -0.01, 1.5}, {-8, -0.01, -1.5}, {8, -0.01, -1.5}}, onceOver)},
        };
        // Left to right, each tile with the image of its item's file.
        const char* tileNames[6] = {"lettuce tile", "pickles tile", "mayo tile", "mustard tile", "ketchup tile",
                                    "bun tile"};
        const char* tileFiles[6] = {"lettuce.ppm", "pickles.ppm", "mayo.ppm", "mustard.ppm", "ketchup.ppm", "bun.ppm"};
        for (int k = 0; k < 6; ++k) {
            const Vec c = tileCentre(3 + k);
            const double h = tileHalfSide;
            q.push_back({tileNames[k], textureOfFile(tileFiles[k]),
                         texturedQuad({{c.x + h, 0, c.z + h}, {c.x - h, 0, c.z + h}, {c.x - h, 0, c.z - h},
                                       {c.x + h, 0, c.z - h}},
                                      onceOver)});
        }
        return q;
    }();
    return quads;
}

const TexturedQuad slabQuad = {
    "board slab", textureMetal,
    texturedQuad({{-2.1, 0.9, -3.01}, {-2.1, 5.1, -3.53}, {3.1, 5.1, -3.53}, {3.1, 0.9, -3.01}}, onceOver)};

// Bilinear over four corners given as bottom left, top left, top right, bottom right;
// across and down run from 0 to 1 from the top left.
Vec onPanel(const Vec corners[4], double across, double down) {
    const Vec& bl = corners[0];
    const Vec& tl = corners[1];
    const Vec& tr = corners[2];
    const Vec& br = corners[3];
    auto mix = [&](double a, double b, double c, double d) {
        return (1 - down) * ((1 - across) * a + across * b) + down * ((1 - across) * c + across * d);
    };
    return {mix(tl.x, tr.x, bl.x, br.x), mix(tl.y, tr.y, bl.y, br.y), mix(tl.z, tr.z, bl.z, br.z)};
}

// The glyph cells over a panel, each bottom left, top left, top right, bottom right with the
// image upright, and whether a cell's texture is the glyph of its code is checked by pixels.
std::vector<Shape> glyphCells(const Vec corners[4], int rows, int columns) {
    std::vector<Shape> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double a0 = double(c) / columns, a1 = double(c + 1) / columns;
            const double d0 = double(r) / rows, d1 = double(r + 1) / rows;
            cells.push_back(texturedQuad({onPanel(corners, a0, d1), onPanel(corners, a0, d0),
                                          onPanel(corners, a1, d0), onPanel(corners, a1, d1)},
                                         {{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
        }
    return cells;
}

const Vec slabBoard[4] = {{-2, 1, -3}, {-2, 5, -3.5}, {3, 5, -3.5}, {3, 1, -3}};
const Vec overlayWindow[4] = {{300, 350, 0.1}, {300, 500, 0.1}, {500, 500, 0.1}, {500, 350, 0.1}};

// The world point of texture coordinates (s, t) on a quad whose corners span a rectangle of them.
Vec atTexCoords(const Shape& quad, double s, double t) {
    double sMin = 1e9, sMax = -1e9, tMin = 1e9, tMax = -1e9;
    for (const auto& st : quad.texCoords) {
        sMin = std::min(sMin, st.first), sMax = std::max(sMax, st.first);
        tMin = std::min(tMin, st.second), tMax = std::max(tMax, st.second);
    }
    const double u = (s - sMin) / (sMax - sMin), v = (t - tMin) / (tMax - tMin);
    Vec p{0, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        const double wu = quad.texCoords[i].first == sMax ? u : 1 - u;
        const double wv = quad.texCoords[i].second == tMax ? v : 1 - v;
        p.x += wu * wv * quad.corners[i].x;
        p.y += wu * wv * quad.corners[i].y;
        p.z += wu * wv * quad.corners[i].z;
    }
    return p;
}

// [SECTION] Probes through the start-up camera

// A plane a x + b y + c z + d >= 0 in world coordinates: the side that is kept.
struct Keep {
    double a, b, c, d;
};

// Draws with the start-up camera, only the part of the kitchen on the kept side of every plane.
Image drawIsolated(const std::function<void()>& draw, const std::vector<Keep>& planes) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixd(startupCameraMatrix());
    for (size_t i = 0; i < planes.size(); ++i) {
        const double equation[4] = {planes[i].a, planes[i].b, planes[i].c, planes[i].d};
        glClipPlane(GL_CLIP_PLANE0 + static_cast<GLenum>(i), equation);
        glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
    }
    glPushMatrix();
        draw();
    glPopMatrix();
    for (size_t i = 0; i < planes.size(); ++i)
        glDisable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
    glLoadIdentity();
    return backBufferImage();
}

// How far, in pixels, the window point of (s, t) lies from the edges of its image quadrant, with
// the surface taken as flat around it: where lies the point, and where a step in s and in t go.
double pixelsToQuadrantEdge(const std::function<Vec(double, double)>& toScreen, double s, double t) {
    const double step = 1e-3;
    const Vec middle = toScreen(s, t), offS = toScreen(s + step, t), offT = toScreen(s, t + step);
    const double ax = (offS.x - middle.x) / step, ay = (offS.y - middle.y) / step;
    const double bx = (offT.x - middle.x) / step, by = (offT.y - middle.y) / step;
    const double area = std::fabs(ax * by - ay * bx);
    const double fs = 2 * s - std::floor(2 * s), ft = 2 * t - std::floor(2 * t);  // within the quadrant, 0 to 1
    const double ds = std::min(fs, 1 - fs) / 2, dt = std::min(ft, 1 - ft) / 2;
    return std::min(ds * area / std::hypot(bx, by), dt * area / std::hypot(ax, ay));
}

// Points spread over each quadrant of one repeat of an image, from its edges inwards.
const double spread[] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95};

struct ProbeTally {
    int checked[4] = {0, 0, 0, 0};  // by quadrant of the image
    int wrong = 0;
    std::string firstWrong;
};

// One probe: the window pixel under the point, which must show the expected colour, provided the
// quadrant around it covers that pixel whole.
void probe(const Image& image, Vec window, double edgePixels, int quadrant, Rgb expected,
           const std::string& what, ProbeTally& tally) {
    if (window.z <= 0 || window.x < 1 || window.x > 499 || window.y < 1 || window.y > 499 || edgePixels < 1.2)
        return;
    ++tally.checked[quadrant];
    const Rgb pixel = image.rgb(window.x, window.y);
    if (!sameHue(pixel, expected) && tally.wrong++ == 0)
        tally.firstWrong = what + " at window (" + std::to_string(window.x) + ", " + std::to_string(window.y) +
                           ") shows " + describe(pixel) + ", expected " + describe(expected);
}

// Points all over every repeat of the image on a textured quad.
ProbeTally probeQuad(const Image& image, const TexturedQuad& quad) {
    ProbeTally tally;
    double sMin = 1e9, sMax = -1e9, tMin = 1e9, tMax = -1e9;
    for (const auto& st : quad.shape.texCoords) {
        sMin = std::min(sMin, st.first), sMax = std::max(sMax, st.first);
        tMin = std::min(tMin, st.second), tMax = std::max(tMax, st.second);
    }
    const auto toScreen = [&](double s, double t) { return toWindow(atTexCoords(quad.shape, s, t)); };
    for (double i = sMin; i < sMax; ++i)
        for (double j = tMin; j < tMax; ++j)
            for (double fs : spread)
                for (double ft : spread) {
                    const double s = i + fs, t = j + ft;
                    probe(image, toScreen(s, t), pixelsToQuadrantEdge(toScreen, s, t), quadrantOf(s, t),
                          imageColourAt(quad.texture, s, t),
                          std::string(quad.name) + " s " + std::to_string(s) + " t " + std::to_string(t), tally);
                }
    return tally;
}

// Points all over every cell of a board: the cell's glyph, upright and unmirrored. The cell's
// own texture coordinates run across (s) and down (t) from its top left.
ProbeTally probeBoard(const Image& image, const std::function<Vec(double, double)>& toScreen,
                      const std::string& what) {
    ProbeTally tally;
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) {
            const auto inCell = [&](double s, double t) {
                return toScreen((c + s) / boardColumns, (r + t) / boardRows);
            };
            for (double s : spread)
                for (double t : spread)
                    probe(image, inCell(s, t), pixelsToQuadrantEdge(inCell, s, t), quadrantOf(s, t),
                          imageColourAt(cellCode(r, c), s, t),
                          what + " cell (" + std::to_string(r) + ", " + std::to_string(c) + ") s " +
                              std::to_string(s) + " t " + std::to_string(t),
                          tally);
        }
    return tally;
}

// Enough probes in enough quadrants, and none wrong. Three quadrants already tell a picture turned
// or mirrored in either direction from the right one.
void expectTally(const ProbeTally& tally, int leastPerQuadrant, const std::string& what, int quadrantsSeen = 4) {
    int seen = 0;
    for (int q = 0; q < 4; ++q)
        seen += tally.checked[q] >= leastPerQuadrant ? 1 : 0;
    EXPECT_GE(seen, quadrantsSeen) << what << ": too few probes land in the picture's quadrants";
    EXPECT_EQ(tally.wrong, 0) << what << ": " << tally.wrong << " probes wrong, the first: " << tally.firstWrong;
}

class RenderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        openWindowWithTestImages();
        resetGame();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

// A surface, alone on the screen: the planes cut everything else of its drawing step away.
struct SurfaceCase {
    const char* name;
    int quad;  // index into kitchenQuads, or -1 for the slab
    std::vector<Keep> planes;
    int quadrantsSeen = 4;  // the start-up camera may see only part of it
};

const Keep aboveBelt{0, -1, 0, -0.005}, beltLevel{0, 1, 0, 0.02};

const SurfaceCase surfaceCases[] = {
    {"Floor", 0, {{0, -1, 0, -5}}},
    {"HoodBackWall", 1, {{0, 0, -1, -1.99}, {0, 0, 1, 2.01}, {0, 1, 0, 1}}},
    {"HoodFrontWall", 2, {{0, 0, 1, -1.99}, {0, 0, -1, 2.01}, {0, 1, 0, 1}, {-1, 0, 0, -3.99}}},
    {"HoodRoof", 3, {{0, 1, 0, -2.99}}},
    {"HoodEndWall", 4, {{-1, 0, 0, -7.99}, {0, 1, 0, 1}}, 3},  // its upper front lies left of the window
    {"Counter", 5, {aboveBelt, beltLevel, {0, 0, 1, -1.9}}},
    {"Belt", 6, {aboveBelt, beltLevel, {0, 0, -1, 1.9}}},
    {"LettuceTile", 7, {{0, 1, 0, 0.005}, {0, -1, 0, 0.005}}},
    {"PicklesTile", 8, {{0, 1, 0, 0.005}, {0, -1, 0, 0.005}}},
    {"MayoTile", 9, {{0, 1, 0, 0.005}, {0, -1, 0, 0.005}}},
    {"MustardTile", 10, {{0, 1, 0, 0.005}, {0, -1, 0, 0.005}}},
    {"KetchupTile", 11, {{0, 1, 0, 0.005}, {0, -1, 0, 0.005}}},
    {"BunTile", 12, {{0, 1, 0, 0.005}, {0, -1, 0, 0.005}}},
    // Behind a plane just in front of the leaning slab: the board on it is cut away.
    {"BoardSlab", -1, {{0, -0.52, -4.2, 0.52 * 0.9 - 4.2 * 3.01 + 0.005 * 4.232}}},
};

class SurfacePicture : public RenderWindow, public testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfacePicture, ShowsItsOwnImageTheRightWayRound) {
    const SurfaceCase& c = GetParam();
    const TexturedQuad& quad = c.quad >= 0 ? kitchenQuads()[c.quad] : slabQuad;
    const Image image = drawIsolated(c.quad >= 0 ? drawFixtures : drawBoardSlab, c.planes);
    expectTally(probeQuad(image, quad), 1, quad.name, c.quadrantsSeen);
}

INSTANTIATE_TEST_SUITE_P(EachTexturedSurface, SurfacePicture, testing::ValuesIn(surfaceCases),
                         [](const testing::TestParamInfo<SurfaceCase>& info) { return info.param.name; });

TEST_F(RenderWindow, SlabBoardShowsEveryGlyphInItsCellUprightAndUnmirrored) {
    const Image image = drawIsolated(drawBoardSlab, {});
    expectTally(probeBoard(image, [](double across, double down) { return toWindow(onPanel(slabBoard, across, down)); },
                           "slab"),
                boardRows * boardColumns, "slab board");
    // Beside the slab nothing is drawn; its margin below the board is the metal.
    EXPECT_TRUE(sameHue(image.rgb(toWindow({3.4, 3, -3.27}).x, toWindow({3.4, 3, -3.27}).y), {0, 0, 0}));
}

TEST_F(RenderWindow, OverlayShowsEveryGlyphInItsCellUprightAndUnmirroredAtTheUpperRight) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    drawBoardOverlay();
    const Image image = backBufferImage();
    expectTally(probeBoard(image, [](double across, double down) { return Vec{300 + 200 * across, 150 * down, 1}; },
                           "overlay"),
                boardRows * boardColumns, "overlay");
    const double outside[][2] = {{298, 425}, {400, 348}, {250, 250}};
    for (const auto& point : outside)
        EXPECT_TRUE(sameHue(image.rgbFromBottom(point[0], point[1]), {0, 0, 0})) << "at " << point[0] << ", " << point[1];
    // The matrices it read back are the ones it drew with.
    double modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(game.overlayModelview[i], modelview[i]);
        EXPECT_DOUBLE_EQ(game.overlayProjection[i], projection[i]);
    }
    EXPECT_EQ(game.overlayViewport[2], 500);
    EXPECT_EQ(game.overlayViewport[3], 500);
}

// [SECTION] Shapes sent, in order, with their neighbours: the surfaces, the board and the crosshair,
// whose corners the kitchen's own tables give

std::vector<Shape> crosshairShapes() {
    return {{Shape::line, {{-0.006, 0, -0.2}, {-0.0015, 0, -0.2}}, {}},
            {Shape::line, {{0.006, 0, -0.2}, {0.0015, 0, -0.2}}, {}},
            {Shape::line, {{0, 0.006, -0.2}, {0, 0.0015, -0.2}}, {}},
            {Shape::line, {{0, -0.006, -0.2}, {0, -0.0015, -0.2}}, {}}};
}

std::vector<Shape> fixtureShapes() {
    std::vector<Shape> shapes;
    for (const TexturedQuad& quad : kitchenQuads())
        shapes.push_back(quad.shape);
    return shapes;
}

std::vector<Shape> slabShapes() {
    std::vector<Shape> shapes = {slabQuad.shape};
    const std::vector<Shape> cells = glyphCells(slabBoard, boardRows, boardColumns);
    shapes.insert(shapes.end(), cells.begin(), cells.end());
    return shapes;
}

const Vec skewArea[4] = {{-4, -3, 0}, {-5, 4, 1}, {6, 5, -1}, {3, -2, 2}};
const double skewCorners[4][3] = {{-4, -3, 0}, {-5, 4, 1}, {6, 5, -1}, {3, -2, 2}};

struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    std::function<std::vector<Shape>()> expected;
};

const ShapeCase shapeCases[] = {
    {"Fixtures", drawFixtures, fixtureShapes},
    {"BoardSlab", drawBoardSlab, slabShapes},
    {"Crosshair", drawCrosshair, crosshairShapes},
    {"GlyphGridSkew11x16", [] { drawGlyphGrid(skewCorners, 11, 16); }, [] { return glyphCells(skewArea, 11, 16); }},
    {"GlyphGridSkew3x2", [] { drawGlyphGrid(skewCorners, 3, 2); }, [] { return glyphCells(skewArea, 3, 2); }},
    {"GlyphGridSkew1x1", [] { drawGlyphGrid(skewCorners, 1, 1); }, [] { return glyphCells(skewArea, 1, 1); }},
};

class ShapesSent : public RenderWindow, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapesSent, AreTheCornersInTheirOrderWithTheirTextureCoordinates) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(compareShapes(captureObjects(c.draw), c.expected()), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(EachDrawingStep, ShapesSent, testing::ValuesIn(shapeCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(RenderWindow, GlyphGridOfNoRowsOrNoColumnsDrawsNothing) {
    struct Case {
        int rows, columns;
    };
    for (const Case& c : {Case{0, 16}, Case{-1, 3}, Case{11, 0}})
        EXPECT_TRUE(captureObjects([&] { drawGlyphGrid(skewCorners, c.rows, c.columns); }).empty())
            << c.rows << " x " << c.columns << " draws nothing";
}

// Through the start-up projection with the identity modelview: window pixels, and the depth 0.1.
TEST_F(RenderWindow, OverlayCellsLieAtWindowDepthPointOneOverTheUpperRight) {
    glLoadIdentity();
    const std::vector<FedPrimitive> sent = captureWindow(drawBoardOverlay);
    EXPECT_EQ(compareShapes(sent, glyphCells(overlayWindow, boardRows, boardColumns), 2e-3), "");
}

// With the camera shrunk tenfold the whole scene fits the capture box: the grey wire cube is
// twelve edges of 10 between the corners (+-5, +-5, +-5), so 100 in the scene's own units.
TEST_F(RenderWindow, DisplayPassDrawsTheWireCubeOfEdgeHundredAroundTheOrigin) {
    const double shrink[16] = {0.1, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, 1};
    std::copy(shrink, shrink + 16, game.cameraMatrix);
    game.level = 3;
    const std::vector<FedPrimitive> sent = captureObjects(showDisplayPass, 6);
    std::copy(startupCameraMatrix(), startupCameraMatrix() + 16, game.cameraMatrix);
    std::vector<std::vector<Vec>> edges;
    for (const FedPrimitive& p : sent) {
        if (p.kind != FedPrimitive::line)
            continue;
        const FedVertex& a = p.vertices[0];
        const FedVertex& b = p.vertices[1];
        EXPECT_NEAR(a.colour[0], 0.5, 0.003);
        for (const FedVertex* v : {&a, &b})
            for (double coordinate : {v->x, v->y, v->z})
                EXPECT_NEAR(std::fabs(coordinate), 5, 1e-3) << "a cube corner off (+-5, +-5, +-5)";
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 10, 1e-3) << "an edge not of 100";
        edges.push_back({{a.x, a.y, a.z}, {b.x, b.y, b.z}});
    }
    EXPECT_EQ(edges.size(), 24u) << "six faces of four edges";
}
bool sameColour(const FedVertex& v, const double colour[4]) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(v.colour[i] - colour[i]) > 0.003)
            return false;
    return true;
}

std::vector<FedVertex> verticesOfColour(const std::vector<FedVertex>& vertices, const double colour[4]) {
    std::vector<FedVertex> found;
    for (const FedVertex& v : vertices)
        if (sameColour(v, colour))
            found.push_back(v);
    return found;
}

bool near(const FedVertex& v, const Vec& p) {
    return std::fabs(v.x - p.x) < 2e-4 && std::fabs(v.y - p.y) < 2e-4 && std::fabs(v.z - p.z) < 2e-4;
}

// A quad may come back as two triangles; each corner once.
std::vector<FedVertex> distinctVertices(const std::vector<FedVertex>& vertices) {
    std::vector<FedVertex> distinct;
    for (const FedVertex& v : vertices) {
        bool seen = false;
        for (const FedVertex& d : distinct)
            seen = seen || near(v, {d.x, d.y, d.z});
        if (!seen)
            distinct.push_back(v);
    }
    return distinct;
}

// [SECTION] GL state between drawing steps

struct DrawingStep {
    const char* name;
    std::function<void()> draw;
    bool inEyeSpace;          // drawn with the identity modelview matrix rather than the camera's
    bool leavesMatrixMoved;   // the display pass brackets it with a push and pop
    std::vector<unsigned int> names;  // pick names it pushes, seen when it is drawn in selection mode
};

void placeSlot(int index, double position, bool loaded) {
    const uint8_t flag = loaded ? 1 : 0;
    game.slots[index] = BurgerSlot{position, flag, flag, flag, flag, flag, flag};
}

// The whole pass at level 1, the given slots on the belt at position 3, the others empty.
void displayWithSlots(std::vector<int> occupied) {
    for (int i = 0; i < slotCount; ++i)
        game.slots[i].position = -1;
    for (int i : occupied)
        placeSlot(i, 3, false);
    game.level = 1;
    showDisplayPass();
}

const std::vector<DrawingStep>& drawingSteps() {
    static const std::vector<DrawingStep> steps = {
        {"showDisplayPass, belt empty", [] { displayWithSlots({}); }, true, true, {3, 4, 5, 6, 7, 8}},
        {"showDisplayPass, slots 0 and 2", [] { displayWithSlots({0, 2}); }, true, true, {3, 4, 5, 6, 7, 8, 0, 2}},
        {"drawCrosshair", drawCrosshair, true, false, {}},
        {"drawBoardOverlay", drawBoardOverlay, true, false, {}},
        {"drawFixtures", drawFixtures, false, true, {3, 4, 5, 6, 7, 8}},
        {"drawBoardSlab", drawBoardSlab, false, false, {}},
        {"drawBurgerSlot, position 0, everything on", [] { placeSlot(1, 0, true); drawBurgerSlot(1); }, false, true,
         {1}},
        {"drawBurgerSlot, position 14.1, nothing on", [] { placeSlot(2, 14.1, false); drawBurgerSlot(2); }, false,
         true, {2}},
        {"drawBurgerSlot, position 15, shut", [] { placeSlot(0, 15, true); drawBurgerSlot(0); }, false, true, {}},
        {"drawBurgerSlot, position 15.9, shut", [] { placeSlot(0, 15.9, true); drawBurgerSlot(0); }, false, true,
         {}},
        {"drawBox, lid at 66", [] { drawBox(66); }, false, false, {}},
        {"drawBoxHalf", drawBoxHalf, false, false, {}},
        {"drawPatty", drawPatty, false, false, {}},
        {"drawLettuce", drawLettuce, false, false, {}},
        {"drawPickleSlice", [] { drawPickleSlice(0.22); }, false, false, {}},
        {"drawPickles", drawPickles, false, false, {}},
        {"drawSauceSplat", [] { const double c[4] = {0.2, 0.4, 0.6, 1}; drawSauceSplat(c); }, false, false, {}},
        {"drawMayo", drawMayo, false, false, {}},
        {"drawMustard", drawMustard, false, false, {}},
        {"drawKetchup", drawKetchup, false, false, {}},
        {"drawBunHalf", drawBunHalf, false, false, {}},
    };
    return steps;
}

int intState(GLenum name) {
    int value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void expectStateBetweenSteps(const std::string& where, int modelviewDepth) {
    EXPECT_EQ(intState(GL_MATRIX_MODE), GL_MODELVIEW) << where;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << where;
    EXPECT_EQ(intState(GL_MODELVIEW_STACK_DEPTH), modelviewDepth) << where;
    EXPECT_EQ(intState(GL_PROJECTION_STACK_DEPTH), 1) << where;
    EXPECT_EQ(intState(GL_NAME_STACK_DEPTH), 0) << where;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_COLOR_MATERIAL) && glIsEnabled(GL_DEPTH_TEST) &&
                glIsEnabled(GL_BLEND))
        << where << ": a fixed GL setting was switched off";
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << where;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << where;
}

void loadStepMatrix(const DrawingStep& step) {
    glLoadIdentity();
    if (!step.inEyeSpace)
        glMultMatrixd(game.cameraMatrix);
}

// Names held by the hit records of a selection pass, one per record that has any.
std::vector<unsigned int> namedRecords(const unsigned int* buffer, int records) {
    std::vector<unsigned int> names;
    const unsigned int* record = buffer;
    for (int i = 0; i < records; ++i) {
        EXPECT_LE(record[0], 1u) << "a record holds more than one name";
        if (record[0] >= 1)
            names.push_back(record[3]);
        record += 3 + record[0];
    }
    return names;
}

TEST_F(RenderWindow, EveryDrawingStepLeavesTheStateThatTheNextOneExpects) {
    for (const DrawingStep& step : drawingSteps()) {
        const int depth = intState(GL_MODELVIEW_STACK_DEPTH);
        loadStepMatrix(step);
        Matrix before, after;
        glGetDoublev(GL_MODELVIEW_MATRIX, before.m);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        step.draw();
        expectStateBetweenSteps(std::string(step.name) + " (render pass)", depth);
        glGetDoublev(GL_MODELVIEW_MATRIX, after.m);
        if (!step.leavesMatrixMoved) {
            EXPECT_LE(largestDifference(before, after), 1e-9) << step.name << " moved the modelview matrix";
        }
    }
}

TEST_F(RenderWindow, InSelectionModeEachStepPushesOnlyItsOwnNamesOneAtATime) {
    unsigned int buffer[selectBufferSize];
    for (const DrawingStep& step : drawingSteps()) {
        const int depth = intState(GL_MODELVIEW_STACK_DEPTH);
        loadStepMatrix(step);
        glSelectBuffer(selectBufferSize, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        step.draw();
        EXPECT_EQ(intState(GL_NAME_STACK_DEPTH), 0) << step.name << " left a name on the stack";
        const int records = glRenderMode(GL_RENDER);
        expectStateBetweenSteps(std::string(step.name) + " (selection pass)", depth);
        ASSERT_GE(records, 0) << step.name;
        EXPECT_EQ(namedRecords(buffer, records), step.names) << step.name;
    }
}

TEST_F(RenderWindow, FixturesSwitchTexturingOffAndLeaveWhiteAndTheBunTileBoundWhateverCameBefore) {
    glLoadIdentity();
    glMultMatrixd(game.cameraMatrix);
    glEnable(GL_TEXTURE_2D);
    glColor4d(0.1, 0.2, 0.3, 0.4);
    glPushMatrix();
        drawFixtures();
        double colour[4];
        glGetDoublev(GL_CURRENT_COLOR, colour);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(colour[i], 1.0) << "colour component " << i;
        EXPECT_EQ(static_cast<unsigned int>(intState(GL_TEXTURE_BINDING_2D)), game.textures[43]);
        // Translated by (-2, 0, 3) and six steps of 1.7 along x.
        Matrix left, expected;
        glGetDoublev(GL_MODELVIEW_MATRIX, left.m);
        glPushMatrix();
            glLoadIdentity();
            glMultMatrixd(game.cameraMatrix);
            glTranslated(-2 + 6 * 1.7, 0, 3);
            glGetDoublev(GL_MODELVIEW_MATRIX, expected.m);
        glPopMatrix();
        EXPECT_LE(largestDifference(left, expected), 1e-9);
    glPopMatrix();
}

// [SECTION] The display pass

// Lets freeglut map the window, so that what is swapped to it can be read back.
void showWindow() {
    static bool shown = false;
    if (shown)
        return;
    glutDisplayFunc(showDisplayPass);
    for (int i = 0; i < 50; ++i)
        glutMainLoopEvent();
    shown = true;
}

// The swapped frame, read back from the X server: the overlay's cells show their glyphs at
// levels 1 and 2, and at level 3 the scene shows there instead.
TEST_F(RenderWindow, DisplayPassDrawsTheOverlayAtLevelsOneAndTwoOnly) {
    showWindow();
    for (int level : {1, 2, 3}) {
        game.level = level;
        showDisplayPass();
        const Image screen = windowImage();
        const ProbeTally tally = probeBoard(
            screen, [](double across, double down) { return Vec{300 + 200 * across, 150 * down, 1}; }, "overlay");
        const int probes = tally.checked[0] + tally.checked[1] + tally.checked[2] + tally.checked[3];
        EXPECT_GE(probes, 4 * boardRows * boardColumns) << "level " << level;
        if (level <= 2) {
            EXPECT_EQ(tally.wrong, 0) << "level " << level << ": " << tally.firstWrong;
        } else {
            EXPECT_GT(tally.wrong, probes * 3 / 4) << "level " << level << ": the overlay is still there";
        }
    }
}

// The crosshair's (0.5, 1, 0) lit from the front: red and green both rise, green saturates.
const Rgb crosshairColour{163, 255, 0};

TEST_F(RenderWindow, DisplayPassDrawsTheCrosshairOnlyWhileMouseLookIsOn) {
    showWindow();
    for (int look : {0, 1}) {
        game.mouseLook = look;
        showDisplayPass();
        const Image screen = windowImage();
        // The arms reach from 0.0015 to 0.006 of the eye distance 0.2 off the middle: 3 to 13 pixels.
        int armPixels = 0;
        for (int offset = 5; offset <= 11; ++offset)
            for (int row : {249, 250}) {
                armPixels += sameHue(screen.rgbFromBottom(250 + offset, row), crosshairColour);
                armPixels += sameHue(screen.rgbFromBottom(250 - offset, row), crosshairColour);
                armPixels += sameHue(screen.rgbFromBottom(row, 250 + offset), crosshairColour);
                armPixels += sameHue(screen.rgbFromBottom(row, 250 - offset), crosshairColour);
            }
        EXPECT_EQ(armPixels >= 4 * 7, look == 1) << "mouse look " << look << ", " << armPixels << " arm pixels";
        for (int x : {249, 250})
            for (int y : {249, 250})
                EXPECT_FALSE(sameHue(screen.rgbFromBottom(x, y), crosshairColour)) << "the middle of the cross stays open";
    }
    game.mouseLook = 0;
}

// [SECTION] The belt path

struct PathCase {
    const char* what;
    double position;
    Vec origin;               // where the slot's frame origin ends up
    Vec xAxis, yAxis, zAxis;  // where its axes point
};

// The matrix left by a slot without toppings: the box's frame, raised by the burger's layers while the lid is open.
const PathCase pathCases[] = {
    {"on the belt at 0", 0, {-7, 0.56, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"on the belt at 6.5", 6.5, {-0.5, 0.56, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"closing at 14.1", 14.1, {7, 0.56, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"shut at 14.25", 14.25, {7, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"halfway over at 15", 15, {7, 2.5, -2.5}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {"landed at 15.75", 15.75, {7, 0, -5}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"resting at 15.9", 15.9, {7, 0, -5}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"sliding from 16", 16, {7, 0, -5}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"slid away to 22", 22, {7, 0, -11}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
};

Matrix slotMatrix(double position) {
    game.slots[0] = BurgerSlot{position, 0, 0, 0, 0, 0, 0};
    Matrix matrix;
    glLoadIdentity();
    glPushMatrix();
        drawBurgerSlot(0);
        glGetDoublev(GL_MODELVIEW_MATRIX, matrix.m);
    glPopMatrix();
    return matrix;
}

void expectColumn(const Matrix& matrix, int column, const Vec& p, const std::string& what) {
    EXPECT_NEAR(matrix.m[4 * column + 0], p.x, 1e-6) << what;
    EXPECT_NEAR(matrix.m[4 * column + 1], p.y, 1e-6) << what;
    EXPECT_NEAR(matrix.m[4 * column + 2], p.z, 1e-6) << what;
}

class BeltPath : public RenderWindow, public testing::WithParamInterface<PathCase> {};

TEST_P(BeltPath, BurgerSlotLeavesTheBoxFrameOfItsPlace) {
    const PathCase& c = GetParam();
    const Matrix m = slotMatrix(c.position);
    expectColumn(m, 0, c.xAxis, "x axis");
    expectColumn(m, 1, c.yAxis, "y axis");
    expectColumn(m, 2, c.zAxis, "z axis");
    expectColumn(m, 3, c.origin, "origin");
}

INSTANTIATE_TEST_SUITE_P(Table, BeltPath, testing::ValuesIn(pathCases), nameOfRow<PathCase>);

TEST_F(RenderWindow, BeltPathIsContinuousWhereTheShutBoxChangesRange) {
    for (double boundary : {15.75, 16.0}) {
        const Matrix before = slotMatrix(boundary - 1e-7), at = slotMatrix(boundary);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(before.m[i], at.m[i], 1e-4) << "boundary " << boundary << ", element " << i;
    }
    const Matrix before = slotMatrix(14 - 1e-7), at = slotMatrix(14);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(before.m[i], at.m[i], 1e-5) << "boundary 14, element " << i;
}

// [SECTION] Box and lid, from the vertices sent

const double boxFloorColour[4] = {1, 0.8, 0, 1};

// The lid's floor centre, turned about the hinge (y = 0.55, z = -0.9) from where it lies on the shut box.
double measuredLidAngle(const std::vector<FedVertex>& vertices, double boxX) {
    double centre[3] = {0, 0, 0};
    int count = 0;
    for (const FedVertex& v : distinctVertices(verticesOfColour(vertices, boxFloorColour)))
        if (std::fabs(v.y) > 1e-3) {
            centre[0] += v.x, centre[1] += v.y, centre[2] += v.z;
            ++count;
        }
    EXPECT_EQ(count, 4) << "the lid's floor";
    if (count == 0)
        return NAN;
    for (double& c : centre)
        c /= count;
    EXPECT_NEAR(centre[0], boxX, 1e-4);
    const double shutY = 0.55, shutZ = 0.9;  // floor centre (0, 1.1, 0) from the hinge
    const double y = centre[1] - 0.55, z = centre[2] + 0.9;
    return -std::atan2(shutY * z - shutZ * y, shutY * y + shutZ * z) * 180 / pi;
}

struct LidCase {
    const char* what;
    double position;
    double lidAngle;
    double boxX;
};

const LidCase lidCases[] = {
    {"wide open at 0", 0, 110, -7},   {"wide open just before 14", 13.99, 110, 6.99}, {"wide open at 14", 14, 110, 7},
    {"closing at 14.1", 14.1, 66, 7}, {"nearly shut at 14.2", 14.2, 22, 7},
};

class LidOnThePath : public RenderWindow, public testing::WithParamInterface<LidCase> {};

TEST_P(LidOnThePath, OpensAsThePathSaysWithTheBurgerShown) {
    const LidCase& c = GetParam();
    const double pattyColour[4] = {0.45, 0.191, 0.063, 1};
    game.slots[0] = BurgerSlot{c.position, 0, 0, 0, 0, 0, 0};
    const std::vector<FedVertex> vertices = allVertices(captureObjects([] { drawBurgerSlot(0); }));
    EXPECT_NEAR(measuredLidAngle(vertices, c.boxX), c.lidAngle, 1e-2);
    EXPECT_FALSE(verticesOfColour(vertices, pattyColour).empty()) << "no burger";
}

INSTANTIATE_TEST_SUITE_P(Table, LidOnThePath, testing::ValuesIn(lidCases), nameOfRow<LidCase>);

// Shut at 14.25: the lid lies rim on rim, its floor 1.1 up, and no burger is sent.
TEST_F(RenderWindow, ShutBoxAtTheEndOfTheBeltSendsNoBurger) {
    game.slots[0] = BurgerSlot{14.25, 1, 1, 1, 1, 1, 1};
    const std::vector<FedVertex> shut = allVertices(captureObjects([] { drawBurgerSlot(0); }));
    EXPECT_NEAR(measuredLidAngle(shut, 7), 0, 1e-3);
    for (const FedVertex& v : shut)
        EXPECT_LT(v.colour[2], 0.01) << "only the yellow box is sent once it is shut";
}

TEST_F(RenderWindow, BoxHalfIsATrayWithFourShadedSides) {
    const std::vector<FedVertex> vertices = allVertices(captureObjects(drawBoxHalf));
    EXPECT_GE(verticesOfColour(vertices, boxFloorColour).size(), 4u);
    for (const FedVertex& v : verticesOfColour(vertices, boxFloorColour))
        EXPECT_NEAR(v.y, 0, 1e-4) << "the floor colour is used only on the floor";
    // Each side's colour on the vertices of that side only.
    struct Side {
        double red;
        int axis;  // 0 for x, 2 for z
        double sign;
    };
    const Side sides[] = {{0.95, 2, 1}, {0.9, 0, -1}, {0.85, 2, -1}, {0.8, 0, 1}};
    for (const Side& side : sides) {
        const double colour[4] = {side.red, 0.8, 0, 1};
        const std::vector<FedVertex> found = verticesOfColour(vertices, colour);
        EXPECT_GE(found.size(), 4u) << "side with red " << side.red;
        for (const FedVertex& v : found)
            EXPECT_GT((side.axis == 0 ? v.x : v.z) * side.sign, 0.6) << "side with red " << side.red;
    }
}

// [SECTION] The models as solids: where their points lie, and faces that close on each other

// The triangles a drawing step sent, their corners as indices into its distinct points.
struct Mesh {
    std::vector<Vec> points;
    std::vector<std::array<int, 3>> triangles;
    int otherPrimitives = 0;  // points and lines: a model sends none
};

int pointIndex(std::vector<Vec>& points, const FedVertex& v) {
    for (size_t i = 0; i < points.size(); ++i)
        if (near(v, points[i]))
            return static_cast<int>(i);
    points.push_back({v.x, v.y, v.z});
    return static_cast<int>(points.size() - 1);
}

Mesh meshOf(const std::function<void()>& draw) {
    Mesh mesh;
    for (const FedPrimitive& p : captureObjects(draw)) {
        if (p.kind != FedPrimitive::triangle) {
            ++mesh.otherPrimitives;
            continue;
        }
        std::vector<int> corners;
        for (const FedVertex& v : p.vertices)
            corners.push_back(pointIndex(mesh.points, v));
        for (size_t k = 2; k < corners.size(); ++k)  // a polygon handed back whole counts as its fan
            mesh.triangles.push_back({corners[0], corners[k - 1], corners[k]});
    }
    return mesh;
}

std::string describe(const Vec& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// On a closed surface every edge belongs to exactly two triangles; on an open one the edges of its
// opening, and only those, belong to one. A face joined to the wrong neighbour, a face missing or
// one sent twice breaks this. Empty when it holds, else the first edge that breaks it.
std::string unpairedEdge(const Mesh& mesh, const std::vector<std::pair<Vec, Vec>>& opening = {}) {
    std::map<std::pair<int, int>, int> uses;
    for (const auto& t : mesh.triangles)
        for (int i = 0; i < 3; ++i) {
            const int a = t[i], b = t[(i + 1) % 3];
            if (a == b)
                return "a triangle with two corners at " + describe(mesh.points[a]);
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    const auto isOpening = [&](const Vec& a, const Vec& b) {
        for (const auto& edge : opening) {
            const auto same = [](const Vec& p, const Vec& q) { return length(minus(p, q)) < 2e-4; };
            if ((same(a, edge.first) && same(b, edge.second)) || (same(a, edge.second) && same(b, edge.first)))
                return true;
        }
        return false;
    };
    int openingEdges = 0;
    for (const auto& [edge, count] : uses) {
        const Vec& a = mesh.points[edge.first];
        const Vec& b = mesh.points[edge.second];
        const bool open = isOpening(a, b);
        openingEdges += open ? 1 : 0;
        if (count != (open ? 1 : 2))
            return "the edge " + describe(a) + " to " + describe(b) + " belongs to " + std::to_string(count) +
                   " triangles";
    }
    if (openingEdges != static_cast<int>(opening.size()))
        return std::to_string(opening.size() - openingEdges) + " edges of the opening are not drawn";
    return "";
}

bool hasPoint(const Mesh& mesh, const Vec& p) {
    for (const Vec& q : mesh.points)
        if (length(minus(p, q)) < 2e-4)
            return true;
    return false;
}

// The angle of (x, z) from +x towards +z, 0 to 2 pi.
double angleFromX(double x, double z) {
    const double a = std::atan2(z, x);
    return a < 0 ? a + 2 * pi : a;
}

// One ring prism of a piece: its axis at (x, z), the radius of its even and of its odd points.
struct PrismSlice {
    double x, z;
    double evenRadius, oddRadius;
};

struct PrismCase {
    const char* what;
    std::function<void()> draw;
    int points;     // on each ring, at equal angles from +x
    double height;  // of the upper ring; the lower lies at 0
    std::vector<PrismSlice> slices;
};
QUENDRA_PRINT_ROW_BY_WHAT(PrismCase)

const PrismCase prismCases[] = {
    {"patty", drawPatty, 24, 0.2, {{0, 0, 0.7, 0.7}}},
    {"lettuce", drawLettuce, 16, 0.03, {{0, 0, 0.6, 0.72}}},
    {"pickle slice", [] { drawPickleSlice(0.22); }, 8, 0.03, {{0, 0, 0.22, 0.22}}},
    {"pickles", drawPickles, 8, 0.03, {{0.32, 0.25, 0.2, 0.2}, {-0.34, 0.03, 0.22, 0.22}, {0.28, -0.3, 0.23, 0.23}}},
};

class RingPrism : public RenderWindow, public testing::WithParamInterface<PrismCase> {};

// Every point on a ring of its slice at one of the ring's angle steps, with the radius of that step,
// each place taken once; and the caps and sides closing on each other.
TEST_P(RingPrism, IsAClosedSolidOverRingsAtItsRadiiAndAngleSteps) {
    const PrismCase& c = GetParam();
    const Mesh mesh = meshOf(c.draw);
    EXPECT_EQ(mesh.otherPrimitives, 0);
    EXPECT_EQ(mesh.points.size(), 2 * c.points * c.slices.size()) << "points of all rings";
    const double step = 2 * pi / c.points;
    std::set<std::tuple<size_t, int, long>> places;  // slice, ring, angle step
    for (const Vec& p : mesh.points) {
        size_t slice = 0;
        for (size_t i = 1; i < c.slices.size(); ++i)
            if (std::hypot(p.x - c.slices[i].x, p.z - c.slices[i].z) <
                std::hypot(p.x - c.slices[slice].x, p.z - c.slices[slice].z))
                slice = i;
        const PrismSlice& s = c.slices[slice];
        const double steps = angleFromX(p.x - s.x, p.z - s.z) / step;
        const long k = std::lround(steps) % c.points;
        EXPECT_NEAR(steps, std::round(steps), 0.01) << describe(p) << " lies between the angle steps";
        EXPECT_NEAR(std::hypot(p.x - s.x, p.z - s.z), k % 2 ? s.oddRadius : s.evenRadius, 2e-4)
            << describe(p) << " at step " << k;
        const int ring = std::fabs(p.y) < 2e-4 ? 0 : std::fabs(p.y - c.height) < 2e-4 ? 1 : -1;
        EXPECT_NE(ring, -1) << describe(p) << " on neither ring";
        places.insert({slice, ring, k});
    }
    EXPECT_EQ(places.size(), mesh.points.size()) << "two points at one place of a ring";
    EXPECT_EQ(unpairedEdge(mesh), "");
}

INSTANTIATE_TEST_SUITE_P(EachPiece, RingPrism, testing::ValuesIn(prismCases), nameOfRow<PrismCase>);

// Ten rings of 24 points at radii 0.9 k / 11 rising along the ellipse of half-axes 0.9 across and
// 0.63 up whose lowest point is the origin; closed by the bottom and the cut face.
TEST_F(RenderWindow, BunHalfIsAClosedDomeOfTenRingsOnItsEllipse) {
    const Mesh mesh = meshOf(drawBunHalf);
    EXPECT_EQ(mesh.otherPrimitives, 0);
    EXPECT_EQ(mesh.points.size(), 240u);
    std::map<long, std::vector<Vec>> rings;  // by height in steps of 1e-4
    for (const Vec& p : mesh.points)
        rings[std::lround(p.y * 1e4)].push_back(p);
    ASSERT_EQ(rings.size(), 10u) << "rings at distinct heights";
    int k = 0;
    for (const auto& [height, ring] : rings) {
        ++k;
        EXPECT_EQ(ring.size(), 24u) << "ring " << k;
        std::set<long> steps;
        for (const Vec& p : ring) {
            const double r = std::hypot(p.x, p.z), s = angleFromX(p.x, p.z) / (pi / 12);
            EXPECT_NEAR(r, 0.9 * k / 11, 2e-4) << "ring " << k << ", lowest first";
            EXPECT_NEAR(std::pow(r / 0.9, 2) + std::pow((0.63 - p.y) / 0.63, 2), 1, 1e-4)
                << describe(p) << " off the ellipse";
            EXPECT_LT(p.y, 0.63) << describe(p) << " on the upper half of the ellipse";
            EXPECT_NEAR(s, std::round(s), 0.01) << describe(p) << " lies between the angle steps";
            steps.insert(std::lround(s) % 24);
        }
        EXPECT_EQ(steps.size(), ring.size()) << "ring " << k << ": two points at one angle";
    }
    EXPECT_EQ(unpairedEdge(mesh), "");
}

// The ribbon's outline on its grid of 0 to 100, point k as (x, z): the kitchen's table of it.
const double sauceOutline[30][2] = {
    {13, 72}, {15, 84}, {20, 67}, {25, 92}, {28, 68}, {43, 90}, {36, 69}, {59, 88}, {42, 67}, {75, 80},
    {45, 61}, {84, 70}, {43, 55}, {83, 54}, {37, 50}, {74, 43}, {29, 44}, {65, 37}, {24, 33}, {57, 34},
    {26, 20}, {57, 29}, {36, 11}, {64, 26}, {57, 5},  {73, 28}, {78, 5},  {83, 31}, {88, 13}, {89, 26}};

struct SauceCase {
    const char* what;
    std::function<void()> draw;
    double turn;  // degrees about +y
};
QUENDRA_PRINT_ROW_BY_WHAT(SauceCase)

const SauceCase sauceCases[] = {
    {"mayo", drawMayo, 0},
    {"mustard", drawMustard, 120},
    {"ketchup", drawKetchup, 240},
    {"sauce splat", [] { const double c[4] = {0.2, 0.4, 0.6, 1}; drawSauceSplat(c); }, 0},
};

class SauceRibbon : public RenderWindow, public testing::WithParamInterface<SauceCase> {};

// The outline's points on the unit square around the origin, at 0 and 0.02 up, turned the sauce's
// way by a turn computed here; and its faces closing on each other.
TEST_P(SauceRibbon, IsAClosedRibbonOverItsOutlineTurnedItsWay) {
    const SauceCase& c = GetParam();
    const Mesh mesh = meshOf(c.draw);
    EXPECT_EQ(mesh.otherPrimitives, 0);
    EXPECT_EQ(mesh.points.size(), 60u);
    const Matrix turn = rotation(c.turn, 0, 1, 0);
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 30; ++k) {
            const Vec p = transformed(turn, {0.01 * sauceOutline[k][0] - 0.5, 0.02 * ring,
                                             0.01 * sauceOutline[k][1] - 0.5});
            EXPECT_TRUE(hasPoint(mesh, p)) << "outline point " << k << " of ring " << ring << " at " << describe(p);
        }
    EXPECT_EQ(unpairedEdge(mesh), "");
}

INSTANTIATE_TEST_SUITE_P(EachSauce, SauceRibbon, testing::ValuesIn(sauceCases), nameOfRow<SauceCase>);

// The tray of the kitchen's table: floor corners at y = 0, rim corners at 0.55, open at the rim only.
TEST_F(RenderWindow, BoxHalfIsATrayOverItsCornersOpenAtTheRimOnly) {
    const Vec floor[4] = {{0.7, 0, 0.7}, {-0.7, 0, 0.7}, {-0.7, 0, -0.7}, {0.7, 0, -0.7}};
    const Vec rim[4] = {{0.9, 0.55, 0.9}, {-0.9, 0.55, 0.9}, {-0.9, 0.55, -0.9}, {0.9, 0.55, -0.9}};
    const Mesh mesh = meshOf(drawBoxHalf);
    EXPECT_EQ(mesh.otherPrimitives, 0);
    EXPECT_EQ(mesh.points.size(), 8u);
    std::vector<std::pair<Vec, Vec>> opening;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(hasPoint(mesh, floor[i])) << "floor corner " << i;
        EXPECT_TRUE(hasPoint(mesh, rim[i])) << "rim corner " << i;
        opening.push_back({rim[i], rim[(i + 1) % 4]});
    }
    EXPECT_EQ(unpairedEdge(mesh, opening), "");
}

// [SECTION] Model colours, from the vertices sent

TEST_F(RenderWindow, PattyLettuceAndPicklesAreEachOneColour) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        double colour[4];
    };
    const Case cases[] = {
        {"patty", drawPatty, {0.45, 0.191, 0.063, 1}},
        {"lettuce", drawLettuce, {0, 1, 0, 1}},
        {"pickle slice 0.22", [] { drawPickleSlice(0.22); }, {0, 0.6, 0, 1}},
        {"pickles", drawPickles, {0, 0.6, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<FedVertex> vertices = allVertices(captureObjects(c.draw));
        ASSERT_FALSE(vertices.empty()) << c.name;
        EXPECT_EQ(verticesOfColour(vertices, c.colour).size(), vertices.size()) << c.name << " colour";
    }
}

struct Extent {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
};

Extent extentOf(const std::vector<FedVertex>& vertices) {
    Extent e;
    for (const FedVertex& v : vertices) {
        e.minX = std::min(e.minX, v.x), e.maxX = std::max(e.maxX, v.x);
        e.minY = std::min(e.minY, v.y), e.maxY = std::max(e.maxY, v.y);
        e.minZ = std::min(e.minZ, v.z), e.maxZ = std::max(e.maxZ, v.z);
    }
    return e;
}

TEST_F(RenderWindow, SauceRibbonSpansItsOutlineAndEachSauceIsItsOwnColour) {
    const std::vector<FedVertex> mayo = allVertices(captureObjects(drawMayo));
    const Extent e = extentOf(mayo);
    EXPECT_NEAR(e.minX, -0.37, 1e-4);
    EXPECT_NEAR(e.maxX, 0.39, 1e-4);
    EXPECT_NEAR(e.minZ, -0.45, 1e-4);
    EXPECT_NEAR(e.maxZ, 0.42, 1e-4);
    EXPECT_NEAR(e.minY, 0, 1e-4);
    EXPECT_NEAR(e.maxY, 0.02, 1e-4);

    struct Case {
        const char* name;
        void (*draw)();
        double colour[4];
    };
    const Case cases[] = {
        {"mayo", drawMayo, {1, 1, 1, 1}},
        {"mustard", drawMustard, {1, 1, 0, 1}},
        {"ketchup", drawKetchup, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<FedVertex> vertices = allVertices(captureObjects(c.draw));
        EXPECT_EQ(verticesOfColour(vertices, c.colour).size(), vertices.size()) << c.name << " colour";
    }
}

TEST_F(RenderWindow, SauceSplatIsInTheGivenColour) {
    const double colour[4] = {0.25, 0.5, 0.75, 1};
    const std::vector<FedVertex> vertices = allVertices(captureObjects([&] { drawSauceSplat(colour); }));
    ASSERT_FALSE(vertices.empty());
    EXPECT_EQ(verticesOfColour(vertices, colour).size(), vertices.size());
}

TEST_F(RenderWindow, BunHalfIsBunColouredUpToAWhiteCutFaceDrawnLast) {
    const std::vector<FedPrimitive> primitives = captureObjects(drawBunHalf);
    const std::vector<FedVertex> vertices = allVertices(primitives);
    const double rimY = 0.9 * (0.7 - 0.7 * std::sqrt(1 - 100 / 121.0));
    EXPECT_NEAR(extentOf(vertices).maxY, 0.3675, 1e-4) << "rim height";
    const double bunColour[4] = {0.922, 0.438, 0.094, 1}, white[4] = {1, 1, 1, 1};
    const std::vector<FedVertex> cutFace = verticesOfColour(vertices, white);
    ASSERT_FALSE(cutFace.empty());
    for (const FedVertex& v : cutFace)
        EXPECT_NEAR(v.y, rimY, 1e-4) << "white only on the cut face";
    EXPECT_EQ(verticesOfColour(vertices, bunColour).size() + cutFace.size(), vertices.size());
    for (const FedVertex& v : primitives.back().vertices)
        EXPECT_TRUE(sameColour(v, white)) << "the cut face is drawn last";
    double colour[4];
    glGetDoublev(GL_CURRENT_COLOR, colour);
    EXPECT_DOUBLE_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0) << "white is left current";
}

// [SECTION] The burger stack

struct Layer {
    const char* name;
    double colour[4];
};

const Layer patty{"patty", {0.45, 0.191, 0.063, 1}}, lettuce{"lettuce", {0, 1, 0, 1}},
    pickles{"pickles", {0, 0.6, 0, 1}}, mustard{"mustard", {1, 1, 0, 1}}, ketchup{"ketchup", {1, 0, 0, 1}},
    bun{"bun", {0.922, 0.438, 0.094, 1}};

struct Band {
    const Layer* layer;
    double bottom, top;
};

struct StackCase {
    const char* what;
    BurgerSlot slot;
    std::vector<Band> bands;
    double peak;  // highest point of the burger
};
QUENDRA_PRINT_ROW_BY_WHAT(StackCase)

const double bunBottom = 0.01 + 0.9 * (0.7 - 0.7 * std::sqrt(1 - 1 / 121.0));
const double bunRise = 0.3675 - 0.9 * (0.7 - 0.7 * std::sqrt(1 - 1 / 121.0));  // lowest ring to rim
const double dome = 0.35 - 0.9 * (0.7 - 0.7 * std::sqrt(1 - 1 / 121.0));      // above the last layer

const StackCase stackCases[] = {
    {"a bare patty on the bottom bun", {0, 0, 0, 0, 0, 0, 0},
     {{&patty, 0.36, 0.56}, {&bun, bunBottom, bunBottom + bunRise}}, 0.56},
    {"pickles then ketchup with no lettuce below them", {0, 0, 1, 0, 0, 1, 0},
     {{&patty, 0.36, 0.56}, {&pickles, 0.56, 0.59}, {&ketchup, 0.59, 0.61}}, 0.61},
    {"the top bun straight on the patty", {0, 0, 0, 0, 0, 0, 1}, {{&patty, 0.36, 0.56}}, 0.56 + dome},
    {"every topping under the top bun", {0, 1, 1, 1, 1, 1, 1},
     {{&patty, 0.36, 0.56}, {&lettuce, 0.56, 0.59}, {&pickles, 0.59, 0.62}, {&mustard, 0.64, 0.66},
      {&ketchup, 0.66, 0.68}},
     0.68 + dome},
};

class BurgerStack : public RenderWindow, public testing::WithParamInterface<StackCase> {};

TEST_P(BurgerStack, LayersLieFlushInTheirOrderWhicheverArePresent) {
    const StackCase& c = GetParam();
    game.slots[1] = c.slot;
    const std::vector<FedVertex> vertices = allVertices(captureObjects([] { drawBurgerSlot(1); }));
    std::vector<FedVertex> burger;
    for (const FedVertex& v : vertices)
        if (v.colour[1] < 0.79 || v.colour[1] > 0.81 || v.colour[2] > 0.01)  // all but the box's colours
            burger.push_back(v);
    EXPECT_NEAR(extentOf(burger).maxY, c.peak, 1e-4) << "peak";
    for (const Band& band : c.bands) {
        const std::vector<FedVertex> layer = verticesOfColour(burger, band.layer->colour);
        ASSERT_FALSE(layer.empty()) << band.layer->name;
        const Extent e = extentOf(layer);
        EXPECT_NEAR(e.minY, band.bottom, 1e-4) << band.layer->name;
        if (band.layer != &bun || !c.slot.topBun) {
            EXPECT_NEAR(e.maxY, band.top, 1e-4) << band.layer->name;
        }
        EXPECT_NEAR((e.minX + e.maxX) / 2, -7, 0.05) << band.layer->name << " stands in the box at x = -7";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BurgerStack, testing::ValuesIn(stackCases), nameOfRow<StackCase>);

}  // namespace
