// The camera step in the game's real window: velocity ramps over frame times, pointer offsets
// with the real warp, drags, and the composition of the new camera matrix.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/callbacks.h"
#include "game/game_state.h"
#include "input/camera.h"
#include "input/handlers.h"
#include "loop/idle_turn.h"
#include "support/captured_output.h"
#include "support/game_process.h"
#include "support/geometry.h"
#include "support/gl_window.h"
#include "support/program_run.h"
#include "support/row_name.h"
#include "support/row_print.h"
#include "support/window_pixels.h"

namespace {

// [SECTION] The camera matrix, composed by hand

Matrix currentCamera() {
    return matrixOf(game.cameraMatrix);
}

// The increments of one turn: f, s, u in scene units, r, y, p in degrees.
struct Increments {
    double forward, strafe, vertical, roll, yaw, pitch;
};

// Translation x pitch about -X x yaw about Y x roll about Z x the old matrix.
Matrix composedCamera(const Increments& i, const Matrix& old) {
    Matrix step = translation(-i.strafe, -i.vertical, i.forward);
    step = multiply(step, rotation(i.pitch, -1, 0, 0));
    step = multiply(step, rotation(i.yaw, 0, 1, 0));
    step = multiply(step, rotation(i.roll, 0, 0, 1));
    return multiply(step, old);
}

// Mesa keeps its matrix stack in single precision.
const double matrixTolerance = 2e-5;

// [SECTION] The window and the input state

// Stands in for the display pass while the toolkit delivers events; counts the redisplays.
int displayCalls = 0;
void countDisplay() {
    ++displayCalls;
}

// The kitchen and input as the other window tests start from them; the pointer last seen at
// the centre, as mouse look leaves it, and a frame of 10 ms.
void resetCameraInput() {
    openTestWindow();
    registerCallbacks();  // the game's own, as start-up registers them; the frames only counted
    glutDisplayFunc(countDisplay);
    resetKitchenAndInput();
    GameState& g = game;
    g.lookPointerX = g.lookPointerY = 250;
    g.frameDelta = 10;
    glMatrixMode(GL_MODELVIEW);
}

// Mouse look as the space key switches it: on hides the cursor and centres the pointer.
void setMouseLook(int on) {
    if (game.mouseLook != on) {
        stdoutOf(toggleMouseLook);
    }
}


// The real pointer's place in window coordinates, as the X server reports it.
bool pointerInWindow(int& x, int& y) {
    const ProgramRun run = runProgram({"xdotool", "getmouselocation", "--shell"});
    if (run.status != 0)
        return false;
    const std::string& said = run.output;
    int screenX = -1, screenY = -1;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        std::sscanf(line.c_str(), "X=%d", &screenX);
        std::sscanf(line.c_str(), "Y=%d", &screenY);
    }
    x = screenX - glutGet(GLUT_WINDOW_X);
    y = screenY - glutGet(GLUT_WINDOW_Y);
    return screenX >= 0 && screenY >= 0;
}

// [SECTION] Velocity ramps

struct RampCase {
    const char* what;
    int axis;           // forward, strafe, vertical, roll
    double startSpeed;
    int key;            // -1, 0 or +1 held on that axis
    int frameMs;
    int frames;
    double speed;       // after the frames
    bool exact;         // the limit or rest is reached exactly, not approached
};
QUENDRA_PRINT_ROW_BY_WHAT(RampCase)

const RampCase rampCases[] = {
    {"w from rest, one frame short of 0.25 s", axisForward, 0, +1, 10, 24, 96, false},
    {"w from rest reaches 100 in 0.25 s", axisForward, 0, +1, 10, 25, 100, false},
    {"w held on stays at 100", axisForward, 0, +1, 10, 40, 100, true},
    {"w released at 100, one 7 ms frame before rest", axisForward, 100, 0, 7, 35, 2, false},
    {"w released at 100 stops at exactly 0", axisForward, 100, 0, 7, 36, 0, true},
    {"w released at 100 stays at 0", axisForward, 100, 0, 7, 60, 0, true},
    {"x released at -100 stops at exactly 0", axisForward, -100, 0, 7, 36, 0, true},
    {"x while at 100 passes 0 after 0.25 s", axisForward, 100, -1, 10, 25, 0, false},
    {"x while at 100 reaches -100 after 0.5 s", axisForward, 100, -1, 10, 50, -100, false},
    {"x held on stays at -100", axisForward, 100, -1, 10, 70, -100, true},
    {"w held, one 1000 ms frame from rest stops at the limit", axisForward, 0, +1, 1000, 1, 100, true},
    {"w released, one 1000 ms frame at 100 stops at 0", axisForward, 100, 0, 1000, 1, 0, true},
    {"a from rest reaches -100", axisStrafe, 0, -1, 25, 10, -100, false},
    {"d held at 100 stays", axisStrafe, 100, +1, 30, 5, 100, true},
    {"z from rest with 5 ms frames", axisVertical, 0, +1, 5, 50, 100, false},
    {"c released at -100 stops at 0", axisVertical, -100, 0, 9, 40, 0, true},
    {"e from rest rolls up to 200 in 0.25 s", axisRoll, 0, +1, 10, 25, 200, false},
    {"q held on stays at -200", axisRoll, 0, -1, 10, 40, -200, true},
    {"e released at 200 stops at exactly 0", axisRoll, 200, 0, 3, 90, 0, true},
    // Frames of negative time (the clock set back): a slowing axis does not speed up, and no
    // velocity leaves its limits.
    {"w released at 68, then the clock an hour back", axisForward, 68, 0, -3600000, 1, 68, true},
    {"x released at -68, then the clock an hour back", axisForward, -68, 0, -3600000, 1, -68, true},
    {"e released at 150, then the most negative frame", axisRoll, 150, 0, INT_MIN, 1, 150, true},
    {"w released at 68, a negative frame, then ordinary ones", axisForward, 68, 0, -1, 1, 68, true},
    {"w held at 100, then the clock an hour back", axisForward, 100, +1, -3600000, 1, -100, true},
    {"a held from rest, then the clock a day back", axisStrafe, 0, -1, -86400000, 1, 100, true},
};

class CameraRamp : public testing::TestWithParam<RampCase> {};

TEST_P(CameraRamp, VelocityFollowsTheKey) {
    const RampCase& c = GetParam();
    resetCameraInput();
    setMouseLook(1);
    game.keyAxis[c.axis] = c.key;
    game.cameraSpeed[c.axis] = c.startSpeed;
    game.frameDelta = c.frameMs;
    for (int i = 0; i < c.frames; ++i)
        updateCamera();
    if (c.exact) {
        EXPECT_EQ(game.cameraSpeed[c.axis], c.speed) << c.what;
    } else {
        EXPECT_NEAR(game.cameraSpeed[c.axis], c.speed, 1e-9) << c.what;
    }
    for (int k = 0; k < axisCount; ++k) {
        if (k != c.axis) {
            EXPECT_EQ(game.cameraSpeed[k], 0.0) << c.what << ": axis " << k << " moved";
        }
    }
    const double limit = c.axis == axisRoll ? 200 : 100;
    EXPECT_LE(std::fabs(game.cameraSpeed[c.axis]), limit) << c.what;
    // Ordinary frames afterwards: released, the axis comes to rest within 0.25 s.
    if (c.key == 0) {
        game.frameDelta = 10;
        for (int i = 0; i < 25; ++i)
            updateCamera();
        EXPECT_EQ(game.cameraSpeed[c.axis], 0.0) << c.what;
    }
    setMouseLook(0);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraRamp, testing::ValuesIn(rampCases), nameOfRow<RampCase>);

// [SECTION] One turn's increments and the new matrix

struct StepCase {
    const char* what;
    int mouseLook;
    int keys[axisCount];
    double speeds[axisCount];
    int pointerX, pointerY;   // last passive-motion report
    int lookDx, lookDy;       // left by the previous turn or a middle drag
    int rightDx, rightDy;     // right-drag offsets
    int frameMs;
    Increments expected;
    int lookDxAfter, lookDyAfter;
    double speedsAfter[axisCount];
};
QUENDRA_PRINT_ROW_BY_WHAT(StepCase)

const StepCase stepCases[] = {
    {"one 1000 ms frame at full forward speed is a step of 10", 1, {1, 0, 0, 0}, {100, 0, 0, 0}, 250, 250, 0, 0, 0,
     0, 1000, {10, 0, 0, 0, 0, 0}, 0, 0, {100, 0, 0, 0}},
    {"every axis at its limit, the pointer right of and above the centre", 1, {1, -1, 1, 1}, {100, -100, 100, 200},
     262, 241, 0, 0, 0, 0, 100, {1, -1, 1, 20, 12, 9}, 120, 90, {100, -100, 100, 200}},
    {"the pointer left of and below the centre", 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 240, 270, 0, 0, 0, 0, 10,
     {0, 0, 0, 0, -1, -2}, -100, -200, {0, 0, 0, 0}},
    {"the pointer at the centre clears an old yaw and pitch", 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 250, 250, 500, -300, 0, 0,
     10, {0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 0, 0}},
    {"the velocity ramps before it moves: rolling down after e is released", 1, {0, 0, 0, 0}, {0, 0, 0, 200}, 250,
     250, 0, 0, 0, 0, 50, {0, 0, 0, 8, 0, 0}, 0, 0, {0, 0, 0, 160}},
    {"right drag up and to the right, velocities neither used nor changed", 0, {1, 1, 1, 1}, {100, 100, 100, 200},
     250, 250, 0, 0, 30, 50, 10, {0.05, 0, 0, 0.3, 0, 0}, 0, 0, {100, 100, 100, 200}},
    {"right drag down and to the left", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 250, 250, 0, 0, -200, -80, 20,
     {-0.16, 0, 0, -4, 0, 0}, 0, 0, {0, 0, 0, 0}},
    {"middle drag to the right and down", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 250, 250, 40, -20, 0, 0, 10,
     {0, 0, 0, 0, 0.4, -0.2}, 40, -20, {0, 0, 0, 0}},
    {"a turn left over by mouse look goes on, the pointer is not read", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 400, 100, 100,
     50, 0, 0, 10, {0, 0, 0, 0, 1, 0.5}, 100, 50, {0, 0, 0, 0}},
    {"mouse look off and nothing held", 0, {-1, 0, 0, 0}, {50, 0, 0, 0}, 250, 250, 0, 0, 0, 0, 10,
     {0, 0, 0, 0, 0, 0}, 0, 0, {50, 0, 0, 0}},
};

class CameraStep : public testing::TestWithParam<StepCase> {};

TEST_P(CameraStep, NewMatrixIsTheStepTimesTheOldOne) {
    const StepCase& c = GetParam();
    resetCameraInput();
    setMouseLook(c.mouseLook);
    GameState& g = game;
    std::copy(c.keys, c.keys + axisCount, g.keyAxis);
    std::copy(c.speeds, c.speeds + axisCount, g.cameraSpeed);
    g.lookPointerX = c.pointerX;
    g.lookPointerY = c.pointerY;
    g.lookDx = c.lookDx;
    g.lookDy = c.lookDy;
    g.rightDragDx = c.rightDx;
    g.rightDragDy = c.rightDy;
    g.frameDelta = c.frameMs;
    const Matrix old = currentCamera();

    updateCamera();

    const Matrix expected = composedCamera(c.expected, old);
    EXPECT_LT(largestDifference(currentCamera(), expected), matrixTolerance) << c.what;
    EXPECT_EQ(g.lookDx, c.lookDxAfter) << c.what;
    EXPECT_EQ(g.lookDy, c.lookDyAfter) << c.what;
    for (int k = 0; k < axisCount; ++k)
        EXPECT_NEAR(g.cameraSpeed[k], c.speedsAfter[k], 1e-9) << c.what << ": velocity " << k;
    // The GL modelview matrix now holds the new camera matrix.
    Matrix modelview;
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.m);
    EXPECT_EQ(largestDifference(modelview, currentCamera()), 0.0) << c.what;
    setMouseLook(0);
    pumpUntil([] { return false; }, 20);  // let the warps of mouse look settle
}

INSTANTIATE_TEST_SUITE_P(Table, CameraStep, testing::ValuesIn(stepCases), nameOfRow<StepCase>);

// A yaw left over by mouse look through one frame of 15 minutes: 2500 x 900000 overflows an
// int, but the turn is exactly 6250 full turns, so the view must come back where it was,
// within what single precision keeps of so large an angle; the wrapped product would have
// turned it by about 193 degrees.
TEST(CameraStepLongFrame, AHugeYawIsWholeTurnsNotAnOverflow) {
    resetCameraInput();
    setMouseLook(0);
    game.lookDx = 2500;
    game.frameDelta = 900000;
    const Matrix old = currentCamera();
    updateCamera();
    EXPECT_LT(largestDifference(currentCamera(), old), 0.1);
    game.lookDx = 0;
}

// The table above could not tell the orders apart if they gave the same matrix at its increments.
TEST(CameraComposition, AnotherOrderGivesAnotherMatrix) {
    resetCameraInput();
    setMouseLook(1);
    const Increments all = {1, -1, 1, 20, 12, 9};
    const int keys[axisCount] = {1, -1, 1, 1};
    const double speeds[axisCount] = {100, -100, 100, 200};
    std::copy(keys, keys + axisCount, game.keyAxis);
    std::copy(speeds, speeds + axisCount, game.cameraSpeed);
    game.lookPointerX = 262;
    game.lookPointerY = 241;
    game.frameDelta = 100;
    const Matrix old = currentCamera();
    updateCamera();
    const Matrix result = currentCamera();

    const Matrix turns[3] = {rotation(all.pitch, -1, 0, 0), rotation(all.yaw, 0, 1, 0), rotation(all.roll, 0, 0, 1)};
    const Matrix move = translation(-all.strafe, -all.vertical, all.forward);
    const Matrix rollFirst = multiply(multiply(multiply(move, turns[2]), turns[1]), turns[0]);
    const Matrix turnThenMove = multiply(multiply(multiply(turns[0], turns[1]), turns[2]), move);
    const Matrix oldFirst = multiply(old, multiply(multiply(multiply(move, turns[0]), turns[1]), turns[2]));
    EXPECT_GT(largestDifference(result, multiply(rollFirst, old)), 1e-3);
    EXPECT_GT(largestDifference(result, multiply(turnThenMove, old)), 1e-3);
    EXPECT_GT(largestDifference(result, oldFirst), 1e-3);
    setMouseLook(0);
}

// [SECTION] The real pointer under mouse look

TEST(CameraPointer, AnOffsetTurnsTheViewAndTheWarpIsReportedBack) {
    resetCameraInput();
    setMouseLook(1);
    glutWarpPointer(262, 241);  // the player moves the pointer
    ASSERT_TRUE(pumpUntil([] { return game.lookPointerX == 262 && game.lookPointerY == 241; }))
        << "the passive motion handler never saw the pointer at (262, 241)";

    const Matrix old = currentCamera();
    game.frameDelta = 20;
    updateCamera();
    EXPECT_EQ(game.lookDx, 120);
    EXPECT_EQ(game.lookDy, 90);
    EXPECT_LT(largestDifference(currentCamera(), composedCamera({0, 0, 0, 0, 2.4, 1.8}, old)), matrixTolerance);
    int x = 0, y = 0;
    ASSERT_TRUE(pointerInWindow(x, y));
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 250);
    // The step itself puts the pointer fields back at the centre: the toolkit's report of the warp
    // may come a turn late, or to the motion handler while a button is held.
    EXPECT_EQ(game.lookPointerX, 250);
    EXPECT_EQ(game.lookPointerY, 250);
    const Matrix turned = currentCamera();
    updateCamera();
    EXPECT_EQ(game.lookDx, 0) << "the offset was applied a second time";
    EXPECT_LT(largestDifference(currentCamera(), turned), matrixTolerance);

    pumpUntil([] { return false; }, 100);  // the warp's own report comes and changes nothing
    updateCamera();
    EXPECT_EQ(game.lookDx, 0);
    EXPECT_EQ(game.lookDy, 0);
    EXPECT_LT(largestDifference(currentCamera(), turned), matrixTolerance);
    setMouseLook(0);
}

TEST(CameraPointer, NoWarpWhileTheLastReportIsTheCentre) {
    resetCameraInput();
    setMouseLook(1);
    ASSERT_TRUE(pumpUntil([] { return game.lookPointerX == 250 && game.lookPointerY == 250; }));
    glutWarpPointer(300, 310);  // moved, but the toolkit has not reported it yet
    updateCamera();
    EXPECT_EQ(game.lookDx, 0);
    EXPECT_EQ(game.lookDy, 0);
    int x = 0, y = 0;
    ASSERT_TRUE(pointerInWindow(x, y));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 310);
    EXPECT_TRUE(pumpUntil([] { return game.lookPointerX == 300 && game.lookPointerY == 310; }));
    setMouseLook(0);
}

// [SECTION] Real pointer movements under mouse look, with and without a button held

// Moves the real pointer to a point of the window (origin top left) through the X server.
bool movePointerTo(int x, int y) {
    return runXdotool({"mousemove", std::to_string(glutGet(GLUT_WINDOW_X) + x), std::to_string(glutGet(GLUT_WINDOW_Y) + y)});
}

bool pointerReported(int x, int y) {
    return game.lookPointerX == x && game.lookPointerY == y;
}

// Idle turns as the game runs them, back to back, then with time for late reports of the warp.
// Returns the offsets of the turns that turned the view.
std::vector<std::pair<int, int>> runTurns(Matrix& expected) {
    std::vector<std::pair<int, int>> turns;
    for (int turn = 0; turn < 60; ++turn) {
        glutMainLoopEvent();
        updateCamera();
        if (game.lookDx != 0 || game.lookDy != 0) {
            turns.push_back({game.lookDx, game.lookDy});
            expected = composedCamera({0, 0, 0, 0, game.lookDx * 0.01, game.lookDy * 0.01}, expected);
        }
        if (turn >= 10)
            usleep(2000);
    }
    return turns;
}

struct LookCase {
    const char* what;
    int button;        // X button held during the movements, 0 for none
    bool pressAfterFirstReport;  // the click comes while the pointer is off the centre
};
QUENDRA_PRINT_ROW_BY_WHAT(LookCase)

const LookCase lookCases[] = {
    {"no button", 0, false},
    {"the left button held", 1, false},
    {"the right button held", 3, false},
    {"a left click made while the pointer is off the centre", 1, true},
};

class MouseLookPointer : public testing::TestWithParam<LookCase> {
protected:
    // The game's button and drag handlers, as start-up registers them.
    void SetUp() override { resetCameraInput(); }
    // The button goes up whatever failed, so the next row starts with none held.
    void TearDown() override {
        if (GetParam().button != 0)
            runXdotool({"mouseup", std::to_string(GetParam().button)});
        pumpUntil([] { return false; }, 50);
        game.pickPending = 0;
        game.rightDragging = game.middleDragging = 0;
        game.rightDragDx = game.rightDragDy = 0;
        setMouseLook(0);
    }
};

// Every movement of the real pointer turns the view once, by its own offset from the centre.
TEST_P(MouseLookPointer, EachMovementTurnsTheViewExactlyOnce) {
    const LookCase& c = GetParam();
    const Matrix start = identity();
    std::copy(start.m, start.m + 16, game.cameraMatrix);
    setMouseLook(1);
    ASSERT_TRUE(movePointerTo(250, 250));
    pumpUntil([] { return false; }, 100);
    game.lookPointerX = game.lookPointerY = 250;
    if (c.button != 0 && !c.pressAfterFirstReport) {
        ASSERT_TRUE(runXdotool({"mousedown", std::to_string(c.button)}));
    }
    game.frameDelta = 10;  // one turn: 0.01 degrees per unit of offset, 0.1 per pixel

    const int moves[][2] = {{12, 0}, {0, -7}, {-5, 0}, {9, 4}, {-3, -11}};
    Matrix expected = start;
    for (const auto& move : moves) {
        const int x = 250 + move[0], y = 250 + move[1];
        SCOPED_TRACE(std::string(c.what) + ", moved to " + std::to_string(x) + ", " + std::to_string(y));
        ASSERT_TRUE(movePointerTo(x, y));
        ASSERT_TRUE(pumpUntil([x, y] { return pointerReported(x, y); }))
            << "mouse look never saw the pointer move; last seen at " << game.lookPointerX << ", " << game.lookPointerY;
        if (c.pressAfterFirstReport && &move == &moves[0]) {
            ASSERT_TRUE(runXdotool({"mousedown", std::to_string(c.button)}));
        }
        const std::vector<std::pair<int, int>> turns = runTurns(expected);
        ASSERT_EQ(turns.size(), 1u) << "the view turned on " << turns.size() << " turns";
        EXPECT_EQ(turns[0].first, move[0] * 10);
        EXPECT_EQ(turns[0].second, -move[1] * 10);
        int px = 0, py = 0;
        realPointer(px, py);
        EXPECT_EQ(px, 250);
        EXPECT_EQ(py, 250);
    }
    // The matrix read back is the five turns and nothing more.
    EXPECT_LT(largestDifference(currentCamera(), expected), matrixTolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, MouseLookPointer, testing::ValuesIn(lookCases), nameOfRow<LookCase>);

// [SECTION] The redisplay request

TEST(CameraRedisplay, EveryTurnAsksForOneRedisplay) {
    resetCameraInput();
    pumpUntil([] { return false; }, 100);  // whatever the window system still wants drawn
    const int before = displayCalls;
    pumpUntil([] { return false; }, 50);
    ASSERT_EQ(displayCalls, before) << "the window keeps redrawing by itself";
    handleIdle();  // the clock, the belt, the camera step, then the frame asked for
    pumpUntil([before] { return displayCalls > before; }, 1000);
    EXPECT_EQ(displayCalls, before + 1);
}

}  // namespace
