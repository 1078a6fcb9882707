// The kitchen drawn into a real window: GL state after each drawing step, what lands on which
// pixel from the start-up camera (every textured surface, each picture the right way round),
// every shape sent in order as GL feedback reports it, the belt path, and the box and burger.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/textures.h"
#include "game/game_state.h"
#include "render/board_panels.h"
#include "render/burger_box.h"
#include "render/burger_models.h"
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
const int imagesWithOwnHues[] = {textureLettuce, texturePickles, textureMayo, textureMustard, textureKetchup,
                                 textureBun,     textureBelt,    textureMetal, textureFloor,  glyphBlank,
                                 glyphCheck,     1,              2,            3,             4,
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
        const char* tileNames[6] = {"lettuce tile", "pickles tile", "mayo tile", "mustard tile", "ketchup tile",
                                    "bun tile"};
        for (int k = 0; k < 6; ++k) {
            const Vec c = tileCentre(3 + k);
            const double h = tileHalfSide;
            q.push_back({tileNames[k], textureLettuce + k,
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
WindowImage drawIsolated(const std::function<void()>& draw, const std::vector<Keep>& planes) {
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
void probe(const WindowImage& image, Vec window, double edgePixels, int quadrant, Rgb expected,
           const std::string& what, ProbeTally& tally) {
    if (window.z <= 0 || window.x < 1 || window.x > 499 || window.y < 1 || window.y > 499 || edgePixels < 1.2)
        return;
    ++tally.checked[quadrant];
    const Rgb pixel = image.fromTop(window.x, window.y);
    if (!sameHue(pixel, expected) && tally.wrong++ == 0)
        tally.firstWrong = what + " at window (" + std::to_string(window.x) + ", " + std::to_string(window.y) +
                           ") shows " + describe(pixel) + ", expected " + describe(expected);
}

// Points all over every repeat of the image on a textured quad.
ProbeTally probeQuad(const WindowImage& image, const TexturedQuad& quad) {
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
ProbeTally probeBoard(const WindowImage& image, const std::function<Vec(double, double)>& toScreen,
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
    const WindowImage image = drawIsolated(c.quad >= 0 ? drawFixtures : drawBoardSlab, c.planes);
    expectTally(probeQuad(image, quad), 1, quad.name, c.quadrantsSeen);
}

INSTANTIATE_TEST_SUITE_P(EachTexturedSurface, SurfacePicture, testing::ValuesIn(surfaceCases),
                         [](const testing::TestParamInfo<SurfaceCase>& info) { return info.param.name; });

TEST_F(RenderWindow, SlabBoardShowsEveryGlyphInItsCellUprightAndUnmirrored) {
    const WindowImage image = drawIsolated(drawBoardSlab, {});
    expectTally(probeBoard(image, [](double across, double down) { return toWindow(onPanel(slabBoard, across, down)); },
                           "slab"),
                boardRows * boardColumns, "slab board");
    // Beside the slab nothing is drawn; its margin below the board is the metal.
    EXPECT_TRUE(sameHue(image.fromTop(toWindow({3.4, 3, -3.27}).x, toWindow({3.4, 3, -3.27}).y), {0, 0, 0}));
}

TEST_F(RenderWindow, OverlayShowsEveryGlyphInItsCellUprightAndUnmirroredAtTheUpperRight) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    drawBoardOverlay();
    const WindowImage image = backBufferImage();
    expectTally(probeBoard(image, [](double across, double down) { return Vec{300 + 200 * across, 150 * down, 1}; },
                           "overlay"),
                boardRows * boardColumns, "overlay");
    const double outside[][2] = {{298, 425}, {400, 348}, {250, 250}};
    for (const auto& point : outside)
        EXPECT_TRUE(sameHue(image.at(point[0], point[1]), {0, 0, 0})) << "at " << point[0] << ", " << point[1];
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

// [SECTION] Shapes sent, in order, with their neighbours

std::vector<Vec> ringOf(int points, double step, double evenRadius, double oddRadius, double y, double cx = 0,
                           double cz = 0) {
    std::vector<Vec> ring;
    for (int j = 0; j < points; ++j) {
        const double r = j % 2 ? oddRadius : evenRadius;
        ring.push_back({cx + r * std::cos(j * step), y, cz + r * std::sin(j * step)});
    }
    return ring;
}

// Bottom cap over ring 0, the side quads joining point j to j + 1, top cap over ring 1.
std::vector<Shape> prismShapes(int points, double evenRadius, double oddRadius, double height, double cx = 0,
                               double cz = 0) {
    const double step = 2 * pi / points;
    const std::vector<Vec> low = ringOf(points, step, evenRadius, oddRadius, 0, cx, cz);
    const std::vector<Vec> high = ringOf(points, step, evenRadius, oddRadius, height, cx, cz);
    std::vector<Shape> shapes = {{Shape::polygon, low, {}}};
    for (int j = 0; j < points; ++j) {
        const int next = (j + 1) % points;
        shapes.push_back({Shape::quad, {low[j], high[j], high[next], low[next]}, {}});
    }
    shapes.push_back({Shape::polygon, high, {}});
    return shapes;
}

std::vector<Shape> pickleShapes() {
    std::vector<Shape> shapes;
    const double slices[3][3] = {{0.32, 0.25, 0.2}, {-0.34, 0.03, 0.22}, {0.28, -0.3, 0.23}};
    for (const auto& s : slices) {
        const std::vector<Shape> slice = prismShapes(8, s[2], s[2], 0.03, s[0], s[1]);
        shapes.insert(shapes.end(), slice.begin(), slice.end());
    }
    return shapes;
}

// The ribbon turned by degrees about +y, as glRotated turns it.
std::vector<Shape> sauceShapes(double degrees) {
    const double outline[30][2] = {
        {13, 72}, {15, 84}, {20, 67}, {25, 92}, {28, 68}, {43, 90}, {36, 69}, {59, 88}, {42, 67}, {75, 80},
        {45, 61}, {84, 70}, {43, 55}, {83, 54}, {37, 50}, {74, 43}, {29, 44}, {65, 37}, {24, 33}, {57, 34},
        {26, 20}, {57, 29}, {36, 11}, {64, 26}, {57, 5},  {73, 28}, {78, 5},  {83, 31}, {88, 13}, {89, 26}};
    const double a = degrees * pi / 180;
    std::vector<Vec> rings[2];
    for (int i = 0; i < 2; ++i)
        for (const auto& p : outline) {
            const double x = 0.01 * p[0] - 0.5, z = 0.01 * p[1] - 0.5;
            rings[i].push_back({x * std::cos(a) + z * std::sin(a), 0.02 * i, -x * std::sin(a) + z * std::cos(a)});
        }
    std::vector<Shape> shapes = {{Shape::strip, rings[0], {}}};
    for (int m = 1; m <= 30; ++m) {
        const int c = m == 30 ? 29 : m, p = m == 1 ? 0 : m - 2;
        shapes.push_back({Shape::quad, {rings[0][c], rings[1][c], rings[1][p], rings[0][p]}, {}});
    }
    shapes.push_back({Shape::strip, rings[1], {}});
    return shapes;
}

std::vector<Shape> bunShapes() {
    std::vector<std::vector<Vec>> rings;
    for (int k = 1; k <= 10; ++k) {
        const double t = k / 11.0;
        rings.push_back(ringOf(24, pi / 12, 0.9 * t, 0.9 * t, 0.9 * (0.7 - 0.7 * std::sqrt(1 - t * t))));
    }
    std::vector<Shape> shapes = {{Shape::polygon, rings[0], {}}};
    for (int k = 1; k < 10; ++k)
        for (int j = 0; j < 24; ++j) {
            const int next = (j + 1) % 24;
            shapes.push_back({Shape::quad, {rings[k - 1][j], rings[k][j], rings[k][next], rings[k - 1][next]}, {}});
        }
    shapes.push_back({Shape::polygon, rings[9], {}});
    return shapes;
}

// Floor, then side i joining floor corner i to rim corner i and on to corner i + 1.
std::vector<Shape> trayShapes() {
    const Vec floor[4] = {{0.7, 0, 0.7}, {-0.7, 0, 0.7}, {-0.7, 0, -0.7}, {0.7, 0, -0.7}};
    const Vec rim[4] = {{0.9, 0.55, 0.9}, {-0.9, 0.55, 0.9}, {-0.9, 0.55, -0.9}, {0.9, 0.55, -0.9}};
    std::vector<Shape> shapes = {{Shape::quad, {floor[0], floor[1], floor[2], floor[3]}, {}}};
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        shapes.push_back({Shape::quad, {floor[i], rim[i], rim[next], floor[next]}, {}});
    }
    return shapes;
}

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
    {"BoxHalf", drawBoxHalf, trayShapes},
    {"Patty", drawPatty, [] { return prismShapes(24, 0.7, 0.7, 0.2); }},
    {"Lettuce", drawLettuce, [] { return prismShapes(16, 0.6, 0.72, 0.03); }},
    {"PickleSlice", [] { drawPickleSlice(0.22); }, [] { return prismShapes(8, 0.22, 0.22, 0.03); }},
    {"Pickles", drawPickles, pickleShapes},
    {"Mayo", drawMayo, [] { return sauceShapes(0); }},
    {"Mustard", drawMustard, [] { return sauceShapes(120); }},
    {"Ketchup", drawKetchup, [] { return sauceShapes(240); }},
    {"SauceSplat", [] { const double c[4] = {0.2, 0.4, 0.6, 1}; drawSauceSplat(c); }, [] { return sauceShapes(0); }},
    {"BunHalf", drawBunHalf, bunShapes},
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
    const std::vector<FedPrimitive> sent = captureObjects(handleDisplay, 6);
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
    handleDisplay();
}

const std::vector<DrawingStep>& drawingSteps() {
    static const std::vector<DrawingStep> steps = {
        {"handleDisplay, belt empty", [] { displayWithSlots({}); }, true, true, {3, 4, 5, 6, 7, 8}},
        {"handleDisplay, slots 0 and 2", [] { displayWithSlots({0, 2}); }, true, true, {3, 4, 5, 6, 7, 8, 0, 2}},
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
    glutDisplayFunc(handleDisplay);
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
        handleDisplay();
        const WindowImage screen = windowImage();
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
        handleDisplay();
        const WindowImage screen = windowImage();
        // The arms reach from 0.0015 to 0.006 of the eye distance 0.2 off the middle: 3 to 13 pixels.
        int armPixels = 0;
        for (int offset = 5; offset <= 11; ++offset)
            for (int row : {249, 250}) {
                armPixels += sameHue(screen.at(250 + offset, row), crosshairColour);
                armPixels += sameHue(screen.at(250 - offset, row), crosshairColour);
                armPixels += sameHue(screen.at(row, 250 + offset), crosshairColour);
                armPixels += sameHue(screen.at(row, 250 - offset), crosshairColour);
            }
        EXPECT_EQ(armPixels >= 4 * 7, look == 1) << "mouse look " << look << ", " << armPixels << " arm pixels";
        for (int x : {249, 250})
            for (int y : {249, 250})
                EXPECT_FALSE(sameHue(screen.at(x, y), crosshairColour)) << "the middle of the cross stays open";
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
