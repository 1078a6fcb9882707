// The keyboard and mouse handlers in a real window: what each key and button records.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_state.h"
#include "input/camera.h"
#include "input/handlers.h"
#include "support/captured_output.h"
#include "support/game_state_diff.h"
#include "support/geometry.h"
#include "support/gl_window.h"
#include "support/row_name.h"
#include "support/row_print.h"

namespace {

class HandlersTest : public testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        const GameState blank{};
        resetKitchenAndInput();
        game.score = blank.score;
    }

    std::string press(unsigned char key) {
        return stdoutOf([key] { handleKeyDown(key, 17, 23); });
    }

    void setMouseLook(int on) {
        if (game.mouseLook != on) {
            stdoutOf(toggleMouseLook);
        }
    }
};

// [SECTION] What the flying keys do to the view

// What a few camera steps after a key press show, against the view before them: where the eye
// went in that view (x right, y up, z towards the viewer), and where a point right of the
// picture's centre went on the screen.
struct Flight {
    Vec eyeMoved;
    Vec sidePoint;
};

class FlyingTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        for (double& speed : game.cameraSpeed)
            speed = 0;
        startView = matrixOf(game.cameraMatrix);
    }
    void TearDown() override {
        for (double& speed : game.cameraSpeed)
            speed = 0;
        std::copy(startView.m, startView.m + 16, game.cameraMatrix);
    }

    Flight fly(int turns = 4) {
        game.frameDelta = 100;
        for (int turn = 0; turn < turns; ++turn)
            updateCamera();
        const Matrix now = matrixOf(game.cameraMatrix);
        const Vec eye = untransformedRigid(now, {0, 0, 0});  // in the world
        return {transformed(startView, eye), transformed(now, untransformedRigid(startView, {1, 0, -5}))};
    }

    Matrix startView;
};

struct FlyCase {
    const char* what;
    unsigned char key;
    Vec direction;  // where the eye goes in the view, or (0, 0, 0) for a key that turns
    int turn;         // +1: the point right of the centre goes up (counter-clockwise), -1 down
};
QUENDRA_PRINT_ROW_BY_WHAT(FlyCase)

const FlyCase flyCases[] = {
    {"w flies forward", 'w', {0, 0, -1}, 0},
    {"x flies backward", 'x', {0, 0, 1}, 0},
    {"d flies right", 'd', {1, 0, 0}, 0},
    {"a flies left", 'a', {-1, 0, 0}, 0},
    {"z flies up", 'z', {0, 1, 0}, 0},
    {"c flies down", 'c', {0, -1, 0}, 0},
    {"e turns the picture counter-clockwise", 'e', {0, 0, 0}, 1},
    {"q turns the picture clockwise", 'q', {0, 0, 0}, -1},
};

class FlyingKey : public FlyingTest, public testing::WithParamInterface<FlyCase> {};

TEST_P(FlyingKey, MovesTheViewItsWayWithMouseLookOn) {
    const FlyCase& row = GetParam();
    setMouseLook(1);
    EXPECT_EQ(press(row.key), "");
    const Flight flight = fly();
    const Vec moved = flight.eyeMoved;
    const double distance = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    if (row.turn == 0) {
        ASSERT_GT(distance, 0.5);
        EXPECT_NEAR(moved.x / distance, row.direction.x, 1e-4);
        EXPECT_NEAR(moved.y / distance, row.direction.y, 1e-4);
        EXPECT_NEAR(moved.z / distance, row.direction.z, 1e-4);
    } else {
        EXPECT_LT(distance, 1e-4) << "a turning key moved the eye";
        EXPECT_GT(flight.sidePoint.y * row.turn, 0.5) << flight.sidePoint.y;
        EXPECT_NEAR(flight.sidePoint.z, -5, 1e-4) << "a roll keeps the point's depth";
    }
    // Released with mouse look on, the key stops steering: the camera slows to a stop.
    handleKeyUp(row.key, 0, 0);
    fly(3);
    for (double speed : game.cameraSpeed)
        EXPECT_EQ(speed, 0);
}

TEST_P(FlyingKey, DoesNothingWhenPressedWithMouseLookOff) {
    const FlyCase& row = GetParam();
    press(row.key);
    setMouseLook(1);
    const Flight flight = fly();
    EXPECT_NEAR(flight.eyeMoved.x, 0, 1e-4);  // GL keeps its matrices in single precision
    EXPECT_NEAR(flight.eyeMoved.y, 0, 1e-4);
    EXPECT_NEAR(flight.eyeMoved.z, 0, 1e-4);
    EXPECT_NEAR(flight.sidePoint.y, 0, 1e-4);
}

// Holding "w", switching mouse look off, releasing "w" and switching it on again: the camera
// goes on flying forward.
TEST_P(FlyingKey, KeepsSteeringWhenReleasedWithMouseLookOff) {
    const FlyCase& row = GetParam();
    setMouseLook(1);
    press(row.key);
    setMouseLook(0);
    handleKeyUp(row.key, 0, 0);
    setMouseLook(1);
    const Flight flight = fly();
    const Vec moved = flight.eyeMoved;
    if (row.turn == 0)
        EXPECT_GT(moved.x * row.direction.x + moved.y * row.direction.y + moved.z * row.direction.z, 0.5);
    else
        EXPECT_GT(flight.sidePoint.y * row.turn, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Keys, FlyingKey, testing::ValuesIn(flyCases), nameOfRow<FlyCase>);

TEST_F(HandlersTest, TheLastKeyOfAnAxisWinsAndEitherReleaseClearsIt) {
    setMouseLook(1);
    press('a');
    press('d');
    EXPECT_EQ(game.keyAxis[axisStrafe], 1);
    handleKeyUp('a', 0, 0);
    EXPECT_EQ(game.keyAxis[axisStrafe], 0);
}

TEST_F(HandlersTest, UpperCaseAndUnknownKeysDoNothing) {
    setMouseLook(1);
    game.score = 40;
    const GameState before = game;
    for (unsigned char key : {'W', 'O', 'L', 'P', 'D', 'X', 'b', '1', '\t'}) {
        EXPECT_EQ(press(key), "") << key;
        handleKeyUp(key, 0, 0);
        EXPECT_EQ(differingFields(game, before), "") << key;
    }
}

TEST_F(HandlersTest, SpaceSwitchesMouseLookAndCentresThePointer) {
    game.lookDx = 12;
    game.lookDy = -7;
    game.keyAxis[axisRoll] = 1;
    EXPECT_EQ(press(' '), "Mouse look on\n");
    EXPECT_EQ(game.mouseLook, 1);
    EXPECT_EQ(game.lookPointerX, 250);
    EXPECT_EQ(game.lookPointerY, 250);
    handlePassiveMotion(260, 243);
    EXPECT_EQ(game.lookPointerX, 260);
    EXPECT_EQ(game.lookPointerY, 243);
    GameState expected = game;
    expected.mouseLook = 0;
    EXPECT_EQ(press(' '), "Mouse look off\n");
    // Nothing else changes: the pointer offsets, the key axes, the last pointer position.
    EXPECT_EQ(differingFields(game, expected), "");
}

TEST_F(HandlersTest, LAddsAHundredPointsAndOStartsAGame) {
    game.score = 250;
    game.level = 1;
    const std::string bonus = press('l');
    EXPECT_EQ(game.score, 350);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(bonus.rfind("Burger order at ", 0), 0u) << bonus;
    game.selectedTool = 4;
    game.slots[1].position = 7.0;
    const std::string started = press('o');
    EXPECT_EQ(started.rfind("Burger order at ", 0), 0u) << started;
    EXPECT_EQ(game.orderNumber, 1);
    EXPECT_EQ(game.orderSize, 1);
    EXPECT_EQ(game.slots[1].position, -1);
    EXPECT_EQ(game.score, 350);
    EXPECT_EQ(game.selectedTool, 4);
}

TEST_F(HandlersTest, PPrintsTheStatistics) {
    const std::string out = press('p');
    EXPECT_NE(out.find("\nDuration Min: "), std::string::npos) << out;
    EXPECT_NE(out.find("\nFPS: "), std::string::npos) << out;
}

// Escape is checked on the real process (app_game_test): a forked copy of a process with a GL
// context cannot run exit handlers safely.

TEST_F(HandlersTest, TheLeftPressPicksAtItsOwnCoordinates) {
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 123, 456);
    EXPECT_EQ(game.pickPending, 1);
    EXPECT_EQ(game.pickX, 123);
    EXPECT_EQ(game.pickY, 456);
    game.pickPending = 0;
    handleMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 1, 2);
    EXPECT_EQ(game.pickPending, 0);
    EXPECT_EQ(game.pickX, 123);
}

TEST_F(HandlersTest, DragsAreMeasuredFromThePressPointAndClearedOnRelease) {
    handleMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 100, 200);
    handleMouseButton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 300, 50);
    handleMouseDrag(110, 180);
    handleMouseDrag(130, 170);
    EXPECT_EQ(game.rightDragDx, 30);
    EXPECT_EQ(game.rightDragDy, 30);  // positive upward
    EXPECT_EQ(game.lookDx, -170);
    EXPECT_EQ(game.lookDy, -120);
    EXPECT_EQ(game.pickPending, 0);

    handleMouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 130, 170);
    EXPECT_EQ(game.rightDragging, 0);
    EXPECT_EQ(game.rightDragDx, 0);
    EXPECT_EQ(game.rightDragDy, 0);
    EXPECT_EQ(game.lookDx, -170);  // the middle drag still holds
    handleMouseDrag(140, 160);
    EXPECT_EQ(game.rightDragDx, 0);
    EXPECT_EQ(game.lookDx, -160);
    handleMouseButton(GLUT_MIDDLE_BUTTON, GLUT_UP, 140, 160);
    EXPECT_EQ(game.middleDragging, 0);
    EXPECT_EQ(game.lookDx, 0);
    EXPECT_EQ(game.lookDy, 0);
    handleMouseDrag(10, 10);
    EXPECT_EQ(game.lookDx, 0);
}

// While a button is held the toolkit reports movements to the drag handler only; with mouse look
// on, they reach mouse look there too. With mouse look off the pointer fields are left alone.
TEST_F(HandlersTest, WithMouseLookOnADragAlsoMovesTheLookPointer) {
    handleMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 250, 250);
    handleMouseDrag(240, 262);
    EXPECT_EQ(game.lookPointerX, 0);
    EXPECT_EQ(game.lookPointerY, 0);
    setMouseLook(1);
    handleMouseDrag(263, 244);
    EXPECT_EQ(game.lookPointerX, 263);
    EXPECT_EQ(game.lookPointerY, 244);
    EXPECT_EQ(game.rightDragDx, 13);  // the drag itself is recorded as ever
    EXPECT_EQ(game.rightDragDy, 6);
    handleMouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 263, 244);
    setMouseLook(0);
}

TEST_F(HandlersTest, OtherButtonsDoNothing) {
    for (int button : {3, 4, 7}) {
        handleMouseButton(button, GLUT_DOWN, 5, 6);
        EXPECT_EQ(game.pickPending, 0);
        EXPECT_EQ(game.rightDragging, 0);
        EXPECT_EQ(game.middleDragging, 0);
    }
}

}  // namespace
