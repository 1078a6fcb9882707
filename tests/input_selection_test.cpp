// Real selection passes: the display pass drawn in GL selection mode through a one-pixel pick
// region at a click, in the game's window under Xvfb, with the real fixtures and burgers.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/window_size.h"
#include "input/handlers.h"
#include "loop/turn.h"
#include "render/display.h"
#include "support/captured_output.h"
#include "support/gl_window.h"
#include "support/kitchen_places.h"
#include "support/row_name.h"
#include "support/startup_camera.h"

namespace {

struct Click {
    int x, y;  // window coordinates as GLUT reports them, origin top left
};

// The start-up projection, saved once, before any test could change it.
double startupProjection[16];

// The camera the clicks are aimed through: the start-up one unless a case looks from elsewhere.
LookAt aimedFrom = startupLookAt;

void resetScene() {
    static bool saved = false;
    openTestWindowWithTextures();
    if (!saved) {
        glGetDoublev(GL_PROJECTION_MATRIX, startupProjection);
        saved = true;
    }
    resetKitchenAndInput();
    aimedFrom = startupLookAt;
}

// The window pixel where a point of the kitchen appears through the camera aimed from.
Click projected(double x, double y, double z) {
    const Vec w = toWindowFrom(aimedFrom, {x, y, z});
    return {static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
}

// The camera looking straight at a point from the player's side, low, along -z.
void lookFromFront(double x, double y, double distance) {
    aimedFrom = {{x, y, distance}, {x, y, 0}, {0, 1, 0}};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(x, y, distance, x, y, 0, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, game.cameraMatrix);
}

// A left press, then the display call that follows it; returns what was printed.
std::string clickAndDisplay(Click click) {
    return stdoutOf([click] {
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, click.x, click.y);
        showDisplayPass();
    });
}

// The records of the last pass, walked as GL wrote them.
struct HitSummary {
    int named = 0;
    int unnamed = 0;
    unsigned int nearestNamed = 0xFFFFFFFFu;
    unsigned int nearestUnnamed = 0xFFFFFFFFu;
    unsigned int justBeforeNamed = 0xFFFFFFFFu;  // the unnamed record written when the name was pushed
};

HitSummary summarizeHits() {
    HitSummary s;
    const unsigned int* record = game.selectBuffer;
    const unsigned int* previous = nullptr;
    for (int i = 0; i < game.hitCount; ++i) {
        if (record[0] == 0) {
            ++s.unnamed;
            s.nearestUnnamed = std::min(s.nearestUnnamed, record[1]);
        } else {
            if (s.named == 0 && previous != nullptr && previous[0] == 0)
                s.justBeforeNamed = previous[1];
            ++s.named;
            s.nearestNamed = std::min(s.nearestNamed, record[1]);
        }
        previous = record;
        record += 3 + record[0];
    }
    return s;
}

std::string hitLine(int name) {
    return "Name of hit texture: " + std::to_string(name) + "\n";
}

// [SECTION] The projection the clicks are aimed with

// The support's projection is the game's: through the real camera matrix and projection, GL puts
// the tile centres where it says, which is where the start-up camera shows them.
TEST(SelectionAim, TileCentresLieWhereTheStartupCameraShowsThem) {
    resetScene();
    const double expectedX[6] = {184.7, 240.2, 295.7, 351.3, 406.8, 462.3};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 6; ++k) {
        double wx = 0, wy = 0, wz = 0;
        const Vec centre = tileCentre(3 + k);
        gluProject(centre.x, centre.y, centre.z, game.cameraMatrix, startupProjection, viewport, &wx, &wy, &wz);
        const Vec w = toWindow(centre);
        EXPECT_NEAR(wx, expectedX[k], 0.1) << "tile " << k;
        EXPECT_NEAR(windowHeight - wy, 389.8, 0.1) << "tile " << k;
        EXPECT_NEAR(w.x, wx, 1e-3) << "tile " << k;
        EXPECT_NEAR(w.y, windowHeight - wy, 1e-3) << "tile " << k;
    }
}

// [SECTION] The palette

class PaletteTile : public testing::TestWithParam<int> {};

TEST_P(PaletteTile, ClickAtItsCentrePicksItsName) {
    const int k = GetParam();
    resetScene();
    game.selectedTool = k == 0 ? 8 : 3;  // something else in hand
    const Vec centre = tileCentre(3 + k);
    const std::string console = clickAndDisplay(projected(centre.x, centre.y, centre.z));
    EXPECT_EQ(console, hitLine(3 + k) + "Palette hit\n");
    EXPECT_EQ(game.selectedTool, 3 + k);
    EXPECT_EQ(game.pickPending, 0);
    const HitSummary hits = summarizeHits();
    EXPECT_EQ(hits.named, 1) << "only the clicked tile lies under the pixel";
    EXPECT_LT(hits.nearestUnnamed, hits.nearestNamed) << "the overlay, drawn at depth 0.1, lies nearer";
}

const char* const tileNames[6] = {"Lettuce", "Pickles", "Mayo", "Mustard", "Ketchup", "TopBun"};

INSTANTIATE_TEST_SUITE_P(AllSix, PaletteTile, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) { return std::string(tileNames[info.param]); });

// [SECTION] The pick region, pixel by pixel at a tile's edges

// The tile's outline in window coordinates (origin top left), through the start-up camera.
struct Outline {
    Vec corner[4];
};

Outline tileOutline(int k) {
    const Vec c = tileCentre(3 + k);
    const double h = tileHalfSide;
    return {{toWindow({c.x + h, 0, c.z + h}), toWindow({c.x - h, 0, c.z + h}), toWindow({c.x - h, 0, c.z - h}),
             toWindow({c.x + h, 0, c.z - h})}};
}

// Whether the square of half side h around (cx, cy) meets the convex outline: no axis of the
// outline's edges or of the square separates them.
bool squareMeets(const Outline& o, double cx, double cy, double h) {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, midX = 0, midY = 0;
    for (const Vec& p : o.corner) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        midX += p.x / 4, midY += p.y / 4;
    }
    if (maxX < cx - h || minX > cx + h || maxY < cy - h || minY > cy + h)
        return false;
    for (int i = 0; i < 4; ++i) {
        const Vec& a = o.corner[i];
        const Vec& b = o.corner[(i + 1) % 4];
        double nx = b.y - a.y, ny = a.x - b.x;
        if (nx * (midX - a.x) + ny * (midY - a.y) > 0)
            nx = -nx, ny = -ny;  // pointing out of the tile
        double nearest = 1e9;
        for (double sx : {-h, h})
            for (double sy : {-h, h})
                nearest = std::min(nearest, nx * (cx + sx - a.x) + ny * (cy + sy - a.y));
        if (nearest > 0)
            return false;
    }
    return true;
}

// A click just inside an edge, whose one-pixel region reaches the tile, and the neighbouring
// click one pixel further out, whose region misses it; both hold if the region grows or shrinks
// by a tenth of a pixel, so rounding cannot flip them. Where the edge allows, the outer click is
// one that a two-pixel region would reach (a slanting edge passes pixels at every fraction; a
// level one at a single fraction).
bool edgeClicks(const Outline& o, int edge, Click& inside, Click& outside) {
    const Vec& a = o.corner[edge];
    const Vec& b = o.corner[(edge + 1) % 4];
    const bool acrossX = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);  // a steep edge: step in x
    bool found = false;
    for (bool twoPixelsWouldReach : {true, false})
        for (double f = 0.2; f <= 0.8 && !found; f += 0.02) {
            const double ex = a.x + f * (b.x - a.x), ey = a.y + f * (b.y - a.y);
            for (int d = -3; d <= 2 && !found; ++d) {
                const int x0 = static_cast<int>(std::lround(ex)) + (acrossX ? d : 0);
                const int y0 = static_cast<int>(std::lround(ey)) + (acrossX ? 0 : d);
                const Click first{x0, y0}, second{x0 + (acrossX ? 1 : 0), y0 + (acrossX ? 0 : 1)};
                for (int order = 0; order < 2 && !found; ++order) {
                    const Click in = order ? second : first, out = order ? first : second;
                    found = squareMeets(o, in.x, in.y, 0.4) && !squareMeets(o, out.x, out.y, 0.6) &&
                            (!twoPixelsWouldReach || squareMeets(o, out.x, out.y, 0.9));
                    if (found) {
                        inside = in;
                        outside = out;
                    }
                }
            }
            if (found)
                return true;
        }
    return found;
}

struct EdgeCase {
    const char* name;
    int tile;   // 0 to 5, pick name 3 + tile
    int edge;   // 0 near (+z), 1 left, 2 far, 3 right, as the camera sees them
};

const EdgeCase edgeCases[] = {
    {"LettuceNear", 0, 0}, {"LettuceLeft", 0, 1}, {"LettuceFar", 0, 2}, {"LettuceRight", 0, 3},
    {"MayoNear", 2, 0},    {"MayoLeft", 2, 1},    {"MayoFar", 2, 2},    {"MayoRight", 2, 3},
    {"BunNear", 5, 0},     {"BunLeft", 5, 1},     {"BunFar", 5, 2},     {"BunRight", 5, 3},
};

class TileEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(TileEdge, OnePixelInsideIsPickedAndOnePixelOutsideIsNot) {
    const EdgeCase& c = GetParam();
    resetScene();
    Click inside{}, outside{};
    ASSERT_TRUE(edgeClicks(tileOutline(c.tile), c.edge, inside, outside)) << "no pixel pair along the edge";
    game.selectedTool = 0;
    EXPECT_EQ(clickAndDisplay(inside), hitLine(3 + c.tile) + "Palette hit\n")
        << "click at (" << inside.x << ", " << inside.y << ")";
    game.selectedTool = 0;
    EXPECT_EQ(clickAndDisplay(outside), "") << "click at (" << outside.x << ", " << outside.y << ")";
    EXPECT_EQ(game.selectedTool, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TileEdge, testing::ValuesIn(edgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// [SECTION] The redisplays around a click, in the real window's event loop

// A button from the window, through the loop as the toolkit's callback hands it on.
void buttonFromWindow(int button, int state, Click at) {
    takeWindowEvent(InputRecord{inputButton, {button, state, at.x, at.y}, fromWindow});
}

// What each display call was: a selection pass (a pick pending on entry) or a render pass.
std::vector<bool> passes;
void recordingDisplay() {
    passes.push_back(game.pickPending != 0);
    showDisplayPass();
}


TEST(ClickRedisplay, TheLeftPressBringsASelectionPassAndItTheFrameAfter) {
    resetScene();
    glutDisplayFunc(recordingDisplay);
    pumpUntil([] { return false; }, 50);  // whatever the window system still wants drawn
    passes.clear();
    const Click tile = projected(3.1, 0, 3);
    bool twoPasses = false;
    const std::string console = stdoutOf([&] {
        buttonFromWindow(GLUT_LEFT_BUTTON, GLUT_DOWN, tile);
        twoPasses = pumpUntil([] { return passes.size() >= 2; }, 5000);
    });
    EXPECT_TRUE(twoPasses) << passes.size() << " display calls after the press";
    EXPECT_EQ(passes, (std::vector<bool>{true, false}));
    EXPECT_EQ(console, hitLine(6) + "Palette hit\n");
    // The other buttons ask for nothing.
    passes.clear();
    for (int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON})
        for (int state : {GLUT_DOWN, GLUT_UP})
            buttonFromWindow(button, state, tile);
    buttonFromWindow(GLUT_LEFT_BUTTON, GLUT_UP, tile);
    pumpUntil([] { return false; }, 50);
    EXPECT_TRUE(passes.empty()) << passes.size() << " display calls after other buttons";
    glutDisplayFunc(showDisplayPass);
}

// [SECTION] Burgers and what lies around them

// Unnamed surfaces in front of a burger: the fixtures (drawn before every name) or its own box
// (drawn just before the burger's name is pushed, so GL writes it as the record before the name's).
enum Shield { noShield, fixturesShield, boxShield };

struct SlotCase {
    const char* what;
    int slot;
    double position;
    bool fromFront;       // a low camera in front of the box, so its +z wall stands before the burger
    double aim[3];        // the point clicked, in the kitchen's frame
    int toolBefore;
    const char* console;  // after the hit line, if any
    bool picked;
    Shield shield;        // what stands nearer than the picked burger in that pixel
    int companion = -1;   // a slot drawn before, at position 3: its own push and pop must not move this one
};

const SlotCase slotCases[] = {
    {"a new burger inside the hood, under its roof", 0, 0.0, false, {-7, 0.5, 0}, 0, "Burger hit\n", true, fixturesShield},
    {"a burger on the belt behind its box wall", 1, 7.0, true, {0, 0.25, 0}, 3, "Burger hit\n", true, boxShield},
    {"a burger in a closing box", 2, 14.1, false, {7, 0.5, 0}, 0, "Burger hit\n", true, noShield},
    {"a burger in the middle of the belt, another drawn before it", 2, 6.5, false, {-0.5, 0.56, 0}, 3,
     "Burger hit\n", true, noShield, 0},
    {"a burger just before its box stops, another drawn before it", 2, 13.9, false, {6.9, 0.56, 0}, 3,
     "Burger hit\n", true, noShield, 0},
    {"an empty slot draws nothing", 1, -1, false, {-7, 0.5, 0}, 6, "", false, noShield},
    {"a shut box", 0, 14.25, false, {7, 0.5, 0}, 6, "", false, noShield},
    {"a shut box seen from the front", 1, 14.25, true, {7, 0.3, 0}, 6, "", false, noShield},
    {"a box swinging off the belt", 2, 15.0, false, {7, 2.5, -2.5}, 6, "", false, noShield},
    {"a box resting behind the belt", 0, 15.9, false, {7, 0.5, -5}, 6, "", false, noShield},
};

class SlotPick : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotPick, OpenBurgersAnswerToTheirSlotIndex) {
    const SlotCase& c = GetParam();
    resetScene();
    if (c.fromFront)
        lookFromFront(c.aim[0], c.aim[1], 5);
    game.slots[c.slot].position = c.position;
    if (c.companion >= 0)
        game.slots[c.companion].position = 3;
    game.selectedTool = c.toolBefore;
    // At levels 1 and 2 the overlay, laid out through the pick region, is the nearest unnamed
    // record of every pass; level 3 leaves it out so that the hood's own record can be seen.
    if (c.shield == fixturesShield)
        game.level = 3;

    const std::string console = clickAndDisplay(projected(c.aim[0], c.aim[1], c.aim[2]));

    const HitSummary hits = summarizeHits();
    EXPECT_GT(hits.unnamed, 0) << c.what << ": the pass hit nothing at all";
    if (c.picked) {
        EXPECT_EQ(console, hitLine(c.slot) + c.console) << c.what;
        EXPECT_EQ(hits.named, 1) << c.what;
    } else {
        EXPECT_EQ(console, "") << c.what;
        EXPECT_EQ(hits.named, 0) << c.what;
    }
    if (c.shield == fixturesShield) {
        EXPECT_LT(hits.nearestUnnamed, hits.nearestNamed) << c.what << ": nothing unnamed stood in front";
    }
    if (c.shield == boxShield) {
        EXPECT_LT(hits.justBeforeNamed, hits.nearestNamed) << c.what << ": the box wall did not stand in front";
    }
    if (c.companion >= 0) {
        EXPECT_EQ(game.slots[c.companion].lettuce, 0) << c.what << ": the other burger took it";
    }
    if (c.picked && c.toolBefore != 0) {
        EXPECT_EQ(game.slots[c.slot].lettuce, 1) << c.what;
        EXPECT_EQ(game.selectedTool, 0) << c.what;
    } else {
        EXPECT_EQ(game.selectedTool, c.toolBefore) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SlotPick, testing::ValuesIn(slotCases), nameOfRow<SlotCase>);

// Pixels that only unnamed surfaces cover: some records, none with a name, no line, the hand unchanged.
struct UnnamedCase {
    const char* what;
    double aim[3];
};

const UnnamedCase unnamedCases[] = {
    {"the floor beyond the end of the belt", {10, -6, -4}},
    {"the gap between the lettuce and pickles tiles", {-1.15, 0, 3}},
    {"the counter in front of the tiles", {2, -0.01, 3.85}},
    {"the belt", {2, -0.01, 0}},
    {"the board slab", {0.5, 3, -3.3}},
};

class UnnamedPixel : public testing::TestWithParam<UnnamedCase> {};

TEST_P(UnnamedPixel, PicksNothingAndPrintsNothing) {
    const UnnamedCase& c = GetParam();
    resetScene();
    game.selectedTool = 5;
    const Click click = projected(c.aim[0], c.aim[1], c.aim[2]);
    ASSERT_TRUE(click.x > 0 && click.x < 500 && click.y > 0 && click.y < 500) << click.x << ", " << click.y;
    EXPECT_EQ(clickAndDisplay(click), "") << c.what;
    EXPECT_EQ(game.selectedTool, 5) << c.what;
    const HitSummary hits = summarizeHits();
    EXPECT_GT(hits.unnamed, 0) << c.what;
    EXPECT_EQ(hits.named, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, UnnamedPixel, testing::ValuesIn(unnamedCases), nameOfRow<UnnamedCase>);

// [SECTION] Presses before the display call

struct PressCase {
    const char* what;
    double first[3];
    double second[3];
    const char* console;
    int toolAfter;
};

const PressCase pressCases[] = {
    {"lettuce, then the top bun", {-2, 0, 3}, {6.5, 0, 3}, "Name of hit texture: 8\nPalette hit\n", 8},
    {"the top bun, then the floor", {6.5, 0, 3}, {10, -6, -4}, "", 0},
    {"the floor, then mustard", {10, -6, -4}, {3.1, 0, 3}, "Name of hit texture: 6\nPalette hit\n", 6},
};

class TwoPresses : public testing::TestWithParam<PressCase> {};

TEST_P(TwoPresses, OnlyTheSecondIsPicked) {
    const PressCase& c = GetParam();
    resetScene();
    const Click first = projected(c.first[0], c.first[1], c.first[2]);
    const Click second = projected(c.second[0], c.second[1], c.second[2]);
    const std::string console = stdoutOf([&] {
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, first.x, first.y);
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, first.x, first.y);
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, second.x, second.y);
        showDisplayPass();
        showDisplayPass();  // the ordinary frame that the pass asked for picks nothing more
    });
    EXPECT_EQ(console, c.console) << c.what;
    EXPECT_EQ(game.selectedTool, c.toolAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, TwoPresses, testing::ValuesIn(pressCases), nameOfRow<PressCase>);

// [SECTION] What a selection pass leaves behind

TEST(SelectionPass, RestoresTheProjectionAndTheMatrixMode) {
    resetScene();
    clickAndDisplay(projected(1.4, 0, 3));
    EXPECT_EQ(game.pickPending, 0);
    GLint mode = 0, depth = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(depth, 1);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(projection[i], startupProjection[i]) << "element " << i;
    GLint renderMode = 0;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    EXPECT_EQ(renderMode, GL_RENDER);
}

// A selection pass that hits nothing at all still ends the pick. A camera at the origin looking
// along -z sees nothing at the middle of the view: the belt and the floor lie below, the slab
// above, the wire cube's edges far off to the sides. Level 3 leaves out the overlay, which a
// selection pass unprojects through the pick region and so always hits.
TEST(SelectionPass, WithoutHitsStillEndsThePick) {
    resetScene();
    game.level = 3;
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, game.cameraMatrix);
    game.selectedTool = 5;
    EXPECT_EQ(clickAndDisplay({250, 250}), "");
    EXPECT_EQ(game.hitCount, 0);
    EXPECT_EQ(game.pickPending, 0);
    EXPECT_EQ(game.selectedTool, 5);
    GLint renderMode = 0;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    EXPECT_EQ(renderMode, GL_RENDER);
}

// Clicks are aimed in the spun scene too: the tile under the pointer, wherever the spin put it.
struct SpinCase {
    const char* name;
    double spin;
    double aim[3];   // in the unspun kitchen's frame
    const char* console;
};

// Turned by a about +y, the point (x, 0, z) lies at (x cos a + z sin a, 0, -x sin a + z cos a).
const SpinCase spinCases[] = {
    {"QuarterTurnPickles", 90, {3, 0, 0.3}, "Name of hit texture: 4\nPalette hit\n"},
    {"HalfTurnLettuce", 180, {2, 0, -3}, "Name of hit texture: 3\nPalette hit\n"},
    {"HalfTurnNothingWhereLettuceWas", 180, {-2, 0, 3}, ""},
};

class SpunScene : public testing::TestWithParam<SpinCase> {};

TEST_P(SpunScene, PicksTheTileWhereTheSpinPutIt) {
    const SpinCase& c = GetParam();
    resetScene();
    game.sceneSpin = c.spin;
    EXPECT_EQ(clickAndDisplay(projected(c.aim[0], c.aim[1], c.aim[2])), c.console);
}

INSTANTIATE_TEST_SUITE_P(Table, SpunScene, testing::ValuesIn(spinCases),
                         [](const testing::TestParamInfo<SpinCase>& info) { return info.param.name; });

// GL is handed the whole 1024-word buffer of the game state on every pass.
TEST(SelectionPass, HandsGLTheWholeSelectBuffer) {
    resetScene();
    clickAndDisplay(projected(1.4, 0, 3));
    GLint size = 0;
    glGetIntegerv(GL_SELECTION_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 1024);
    void* pointer = nullptr;
    glGetPointerv(GL_SELECTION_BUFFER_POINTER, &pointer);
    EXPECT_EQ(pointer, static_cast<void*>(game.selectBuffer));
}

}  // namespace
