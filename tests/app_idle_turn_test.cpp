// The idle turn in the game's real window: the frame clock measures this turn's frame time first,
// and the belt and the camera each move by it, once.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/frame_clock.h"
#include "game/game_state.h"
#include "loop/idle_turn.h"
#include "support/gl_window.h"

namespace {

class IdleTurn : public testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        resetKitchenAndInput();
    }
};

// A turn that follows a pause of 100 ms, with the frame time of the turn before at 1 ms: one turn
// counted, the scene turned by 2 degrees a second and the forward velocity ramped (to its limit of
// 100 in 250 ms) by this turn's frame time. A step run before the clock moves by 1 ms, and one run
// twice moves by twice this frame time.
TEST_F(IdleTurn, TheBeltAndTheCameraEachMoveOnceByThisTurnsFrameTime) {
    game.level = 2;
    game.sceneSpin = 0;
    game.frameDelta = 1;
    game.mouseLook = 1;
    game.keyAxis[axisForward] = 1;
    game.cameraSpeed[axisForward] = 0;
    game.lookPointerX = game.lookPointerY = 250;
    const long long turnsBefore = game.frameCount;
    game.lastFrameTime = elapsedMs() - 100;
    handleIdle();
    game.mouseLook = 0;
    game.keyAxis[axisForward] = 0;
    const double speed = game.cameraSpeed[axisForward];
    game.cameraSpeed[axisForward] = 0;
    EXPECT_EQ(game.frameCount, turnsBefore + 1) << "the frame clock ran once";
    ASSERT_GE(game.frameDelta, 100);
    EXPECT_NEAR(game.sceneSpin, 0.002 * game.frameDelta, 1e-9) << "the belt's turn of the scene";
    EXPECT_NEAR(speed, std::min(100.0, 0.4 * game.frameDelta), 1e-9) << "the camera's ramp";
}

}  // namespace
