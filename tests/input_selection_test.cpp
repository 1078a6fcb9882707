// Real selection passes: the display pass drawn in GL selection mode through a one-pixel pick
// region at a click, in the game's window under Xvfb, with the real fixtures and burgers.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/game_state.h"
#include "input/handlers.h"
#include "render/display.h"
#include "support/gl_window.h"

namespace {

const int windowHeight = 500;

struct Click {
    int x, y;  // window coordinates as GLUT reports them, origin top left
};

// The start-up view and projection, saved once, before any test moves the camera.
double startupView[16];
double startupProjection[16];

void resetScene() {
    static bool saved = false;
    openTestWindowWithTextures();
    if (!saved) {
        std::copy(game.cameraMatrix, game.cameraMatrix + 16, startupView);
        glGetDoublev(GL_PROJECTION_MATRIX, startupProjection);
        saved = true;
    }
    std::copy(startupView, startupView + 16, game.cameraMatrix);
    resetKitchen();
    glMatrixMode(GL_MODELVIEW);
}

// Where a point of the kitchen appears on the screen through the current camera matrix.
Click projected(double x, double y, double z) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    double wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, game.cameraMatrix, startupProjection, viewport, &wx, &wy, &wz);
    return {static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(windowHeight - wy))};
}

// The camera looking straight at a point from the player's side, low, along -z.
void lookFromFront(double x, double y, double distance) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(x, y, distance, x, y, 0, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, game.cameraMatrix);
}

// A left press, then the display call that follows it; returns what was printed.
std::string clickAndDisplay(Click click) {
    testing::internal::CaptureStdout();
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, click.x, click.y);
    handleDisplay();
    return testing::internal::GetCapturedStdout();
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

TEST(SelectionAim, TileCentresLieWhereTheStartupCameraShowsThem) {
    resetScene();
    const double expectedX[6] = {184.7, 240.2, 295.7, 351.3, 406.8, 462.3};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 6; ++k) {
        double wx = 0, wy = 0, wz = 0;
        gluProject(-2 + 1.7 * k, 0, 3, game.cameraMatrix, startupProjection, viewport, &wx, &wy, &wz);
        EXPECT_NEAR(wx, expectedX[k], 0.1) << "tile " << k;
        EXPECT_NEAR(windowHeight - wy, 389.8, 0.1) << "tile " << k;
    }
}

// [SECTION] The palette

class PaletteTile : public testing::TestWithParam<int> {};

TEST_P(PaletteTile, ClickAtItsCentrePicksItsName) {
    const int k = GetParam();
    resetScene();
    game.selectedTool = k == 0 ? 8 : 3;  // something else in hand
    const std::string console = clickAndDisplay(projected(-2 + 1.7 * k, 0, 3));
    EXPECT_EQ(console, hitLine(3 + k) + "Palette hit\n");
    EXPECT_EQ(game.selectedTool, 3 + k);
    EXPECT_EQ(game.pickPending, 0);
    const HitSummary hits = summarizeHits();
    EXPECT_EQ(hits.named, 1) << "only the clicked tile lies under the pixel";
    EXPECT_LT(hits.nearestUnnamed, hits.nearestNamed) << "the overlay, drawn at depth 0.1, lies nearer";
}

INSTANTIATE_TEST_SUITE_P(AllSix, PaletteTile, testing::Range(0, 6));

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
};

const SlotCase slotCases[] = {
    {"a new burger inside the hood, under its roof", 0, 0.0, false, {-7, 0.5, 0}, 0, "Burger hit\n", true, fixturesShield},
    {"a burger on the belt behind its box wall", 1, 7.0, true, {0, 0.25, 0}, 3, "Burger hit\n", true, boxShield},
    {"a burger in a closing box", 2, 14.1, false, {7, 0.5, 0}, 0, "Burger hit\n", true, noShield},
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
    if (c.picked && c.toolBefore != 0) {
        EXPECT_EQ(game.slots[c.slot].lettuce, 1) << c.what;
        EXPECT_EQ(game.selectedTool, 0) << c.what;
    } else {
        EXPECT_EQ(game.selectedTool, c.toolBefore) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SlotPick, testing::ValuesIn(slotCases));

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

INSTANTIATE_TEST_SUITE_P(Table, UnnamedPixel, testing::ValuesIn(unnamedCases));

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
    testing::internal::CaptureStdout();
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, first.x, first.y);
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, first.x, first.y);
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, second.x, second.y);
    handleDisplay();
    handleDisplay();  // the ordinary frame that the pass asked for picks nothing more
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << c.what;
    EXPECT_EQ(game.selectedTool, c.toolAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, TwoPresses, testing::ValuesIn(pressCases));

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

// Clicks are aimed in the spun scene too: the tile under the pointer, wherever the spin put it.
TEST(SelectionPass, FollowsTheSceneSpin) {
    resetScene();
    game.sceneSpin = 90;
    // Turned 90 degrees about +y, the tile at (x, 0, 3) lies at (3, 0, -x).
    const std::string console = clickAndDisplay(projected(3, 0, 0.3));
    EXPECT_EQ(console, hitLine(4) + "Palette hit\n");
}

}  // namespace
