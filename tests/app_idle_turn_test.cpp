// The idle turn in the game's real window: the frame clock, then the belt, then the camera,
// each seeing what the step before it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/idle_turn.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "support/gl_window.h"

// The test links with --wrap for the three steps (by their C++ symbol names): each wrapper notes
// the step and the frame time it starts from, then runs the real step.
namespace {
std::vector<std::string> stepsRun;
std::vector<int> frameDeltaSeen;

void note(const char* step) {
    stepsRun.push_back(step);
    frameDeltaSeen.push_back(game.frameDelta);
}
}  // namespace

extern "C" void __real__Z16updateFrameClockv();
extern "C" void __real__Z10updateBeltv();
extern "C" void __real__Z12updateCamerav();
extern "C" void __wrap__Z16updateFrameClockv() {
    note("frame clock");
    __real__Z16updateFrameClockv();
}
extern "C" void __wrap__Z10updateBeltv() {
    note("belt");
    __real__Z10updateBeltv();
}
extern "C" void __wrap__Z12updateCamerav() {
    note("camera");
    __real__Z12updateCamerav();
}

namespace {

class IdleTurn : public testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        resetKitchenAndInput();
        stepsRun.clear();
        frameDeltaSeen.clear();
    }
};

TEST_F(IdleTurn, RunsTheFrameClockThenTheBeltThenTheCamera) {
    handleIdle();
    const std::vector<std::string> expected = {"frame clock", "belt", "camera"};
    EXPECT_EQ(stepsRun, expected);
}

// A turn that follows a long pause: the belt turns the scene by this turn's frame time, and the
// camera ramps by it too, not by the frame time of the turn before.
TEST_F(IdleTurn, TheBeltAndTheCameraUseThisTurnsFrameTime) {
    game.level = 2;  // the scene turns 2 degrees a second
    game.sceneSpin = 0;
    game.frameDelta = 1;
    game.mouseLook = 1;
    game.keyAxis[axisForward] = 1;
    game.cameraSpeed[axisForward] = 0;
    game.lookPointerX = game.lookPointerY = 250;
    game.lastFrameTime = elapsedMs() - 200;
    handleIdle();
    game.mouseLook = 0;
    game.keyAxis[axisForward] = 0;
    ASSERT_GE(game.frameDelta, 200);
    EXPECT_GE(game.sceneSpin, 0.4);  // 2 degrees a second for at least 0.2 s
    // From rest the forward velocity ramps to its limit of 100 in 250 ms: 80 or more after 0.2 s.
    EXPECT_GE(game.cameraSpeed[axisForward], 80);
    game.cameraSpeed[axisForward] = 0;
    ASSERT_EQ(frameDeltaSeen.size(), 3u);
    EXPECT_EQ(frameDeltaSeen[1], game.frameDelta) << "the belt started from the turn before's frame time";
    EXPECT_EQ(frameDeltaSeen[2], game.frameDelta) << "the camera started from the turn before's frame time";
}

}  // namespace
