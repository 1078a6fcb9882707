// The turn's order as a front-end sees it: the loop driven through a front-end of the test's own,
// which notes each call it gets (and each reading of the game's clock) with what the game had done
// by then. The idle turn reads the clock before the belt and the camera move, and asks for its
// frame after them; a click's selection pass applies the pick and asks for the frame that shows
// it, and only that frame is shown.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/glut_front_end.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "input/input_queue.h"
#include "loop/front_end.h"
#include "loop/turn.h"
#include "support/captured_output.h"
#include "support/gl_window.h"
#include "support/kitchen_places.h"

namespace {

// What the game looked like before the steps under test, and the calls noted since.
struct Observed {
    double sceneSpin = 0;
    double camera[16] = {};
    int selectedTool = 0;
    std::vector<std::string> calls;
};
Observed seen;

// One call, with what had changed by then: the belt (the scene's spin at level 2), the camera,
// the pick applied (the tool in hand), and a pick still pending.
void note(const std::string& call) {
    std::string state;
    if (game.sceneSpin != seen.sceneSpin)
        state += " belt";
    if (!std::equal(game.cameraMatrix, game.cameraMatrix + 16, seen.camera))
        state += " camera";
    if (game.selectedTool != seen.selectedTool)
        state += " picked";
    if (game.pickPending)
        state += " pending";
    seen.calls.push_back(call + (state.empty() ? "" : ":" + state));
}

ClockSample scriptedNow = {100, 0};
ClockSample readScriptedClock(ClockSample) {
    note("clock");
    return scriptedNow;
}

void showFrame() {
    glutSwapBuffers();
    note("frame shown");
}
void requestFrame() {
    note("frame asked");
}
void endGame(int status) {
    note("end " + std::to_string(status));
}
bool recordedTimeReached(long long) {
    note("recorded time");
    return true;
}
void waitForFrameSlot() {
    note("frame slot");
}
void noteDisplayPass(bool frameShown) {
    note(frameShown ? "pass: frame" : "pass: selection");
}
void setCursor(PointerCursor) {
    note("cursor");
}
void warpPointer(int, int) {
    note("warp");
}

FrontEnd notingFrontEnd() {
    FrontEnd f;
    f.showFrame = showFrame;
    f.requestFrame = requestFrame;
    f.endGame = endGame;
    f.recordedTimeReached = recordedTimeReached;
    f.waitForFrameSlot = waitForFrameSlot;
    f.noteDisplayPass = noteDisplayPass;
    f.drawing.currentContext = glutGetWindow;  // drawing calls of every frame: used, not noted
    f.drawing.wireCube = glutWireCube;
    f.window.setCursor = setCursor;
    f.window.warpPointer = warpPointer;
    f.window.followWindowSize = [](int width, int height) { glViewport(0, 0, width, height); };
    return f;
}

class LoopOrder : public testing::Test {
protected:
    void SetUp() override {
        openTestWindowWithTextures();
        resetKitchenAndInput();
        useFrontEnd(notingFrontEnd());
        frameClock.readingFilter = readScriptedClock;
    }
    void TearDown() override {
        frameClock.readingFilter = nullptr;
        useGlutFrontEnd();
        resetKitchenAndInput();
    }
    // What the game is now, as the later calls are compared with.
    void takeSnapshot() {
        seen.sceneSpin = game.sceneSpin;
        std::copy(game.cameraMatrix, game.cameraMatrix + 16, seen.camera);
        seen.selectedTool = game.selectedTool;
        seen.calls.clear();
    }
};

// A turn of live play 20 ms after the last, with the scene turning (level 2) and a right drag
// flying the camera forward: the clock first, then the belt and the camera, then the frame is asked
// for; the display pass the front-end then runs shows it. The turn before took 1 ms, so a step
// run before the clock moves already, and shows beside the clock's reading.
TEST_F(LoopOrder, TheIdleTurnReadsTheClockMovesTheBeltAndTheCameraThenAsksForTheFrame) {
    game.level = 2;
    game.frameDelta = 1;
    game.rightDragging = 1;
    game.rightDragDy = 100;
    game.startTime = {100, 0};
    game.lastFrameTime = 0;
    scriptedNow = {100, 20};
    takeSnapshot();
    EXPECT_EQ(runTurn(), turnRan);
    EXPECT_EQ(game.frameDelta, 20) << "the turn took its frame time from the scripted clock";
    runDisplay();
    const std::vector<std::string> expected = {
        "frame slot", "clock", "clock", "frame asked: belt camera", "frame shown: belt camera",
        "pass: frame: belt camera",
    };
    EXPECT_EQ(seen.calls, expected);
}

// A left press on the mustard tile from the window, then the display passes the front-end runs:
// the press asks for a frame; the selection pass applies the pick (the tool in hand) and asks for
// the frame that shows it, showing nothing itself; the next pass shows it.
TEST_F(LoopOrder, AClickIsPickedBeforeTheFrameThatShowsIt) {
    const Vec at = toWindow(tileCentre(6));
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    takeSnapshot();
    const std::string console = stdoutOf([&] {
        takeWindowEvent(InputRecord{inputButton, {leftButton, buttonDown, x, y}, fromWindow});
        runDisplay();
        runDisplay();
    });
    EXPECT_EQ(console, "Name of hit texture: 6\nPalette hit\n");
    const std::vector<std::string> expected = {
        "frame asked: pending", "frame asked: picked", "pass: selection: picked", "frame shown: picked",
        "pass: frame: picked",
    };
    EXPECT_EQ(seen.calls, expected);
}

// Escape from the window ends the game through the front-end, with status 0, before any frame.
TEST_F(LoopOrder, EscapeFromTheWindowEndsTheGameThroughTheFrontEnd) {
    takeSnapshot();
    takeWindowEvent(InputRecord{inputKeyDown, {27, 0, 0, 0}, fromWindow});
    EXPECT_EQ(seen.calls, std::vector<std::string>{"end 0"});
}

}  // namespace
