// The keyboard and mouse handlers in a real window: what each key and button records.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "input/handlers.h"
#include "support/gl_window.h"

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
        testing::internal::CaptureStdout();
        handleKeyDown(key, 17, 23);
        return testing::internal::GetCapturedStdout();
    }

    void setMouseLook(int on) {
        if (game.mouseLook != on) {
            testing::internal::CaptureStdout();
            toggleMouseLook();
            testing::internal::GetCapturedStdout();
        }
    }
};

struct FlyKeyCase {
    unsigned char key;
    int axis, value;
};

const FlyKeyCase flyKeyCases[] = {
    {'w', axisForward, 1}, {'x', axisForward, -1}, {'d', axisStrafe, 1}, {'a', axisStrafe, -1},
    {'z', axisVertical, 1}, {'c', axisVertical, -1}, {'e', axisRoll, 1}, {'q', axisRoll, -1},
};

TEST_F(HandlersTest, FlyingKeysSetAndClearTheirAxisOnlyWithMouseLookOn) {
    for (const FlyKeyCase& row : flyKeyCases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.key)));
        setMouseLook(1);
        EXPECT_EQ(press(row.key), "");
        for (int axis = 0; axis < axisCount; ++axis)
            EXPECT_EQ(game.keyAxis[axis], axis == row.axis ? row.value : 0) << "axis " << axis;
        // Released with mouse look off: the axis keeps its value.
        setMouseLook(0);
        handleKeyUp(row.key, 0, 0);
        EXPECT_EQ(game.keyAxis[row.axis], row.value);
        setMouseLook(1);
        handleKeyUp(row.key, 0, 0);
        EXPECT_EQ(game.keyAxis[row.axis], 0);
        // Pressed with mouse look off: nothing.
        setMouseLook(0);
        press(row.key);
        EXPECT_EQ(game.keyAxis[row.axis], 0);
    }
}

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
    const int orderNumber = game.orderNumber;
    for (unsigned char key : {'W', 'O', 'L', 'P', 'D', 'b', '1', '\t'}) {
        EXPECT_EQ(press(key), "") << key;
        handleKeyUp(key, 0, 0);
    }
    for (int axis : game.keyAxis)
        EXPECT_EQ(axis, 0);
    EXPECT_EQ(game.score, 40);
    EXPECT_EQ(game.orderNumber, orderNumber);
    EXPECT_EQ(game.mouseLook, 1);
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
    EXPECT_EQ(press(' '), "Mouse look off\n");
    EXPECT_EQ(game.mouseLook, 0);
    // Nothing else changes.
    EXPECT_EQ(game.lookDx, 12);
    EXPECT_EQ(game.lookDy, -7);
    EXPECT_EQ(game.keyAxis[axisRoll], 1);
    EXPECT_EQ(game.lookPointerX, 260);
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

TEST_F(HandlersTest, OtherButtonsDoNothing) {
    for (int button : {3, 4, 7}) {
        handleMouseButton(button, GLUT_DOWN, 5, 6);
        EXPECT_EQ(game.pickPending, 0);
        EXPECT_EQ(game.rightDragging, 0);
        EXPECT_EQ(game.middleDragging, 0);
    }
}

}  // namespace
