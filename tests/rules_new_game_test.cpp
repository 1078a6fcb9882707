// The "o" and "l" keys' rules, and the waiting state of start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "game/belt.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "support/board_text.h"
#include "support/captured_output.h"
#include "support/fake_clock.h"
#include "support/game_state_diff.h"
#include "support/scripted_random.h"

namespace {

const std::string blankRow(16, ' ');

class NewGameTest : public testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        setElapsedMs(0);
        scriptDraws({});
        game.boardGrid[3 * boardStride + 16] = 7;  // columns 16 and 17 belong to nobody
        enterWaitingState();
    }
};

TEST_F(NewGameTest, TheWaitingStateShowsOnlyThePrompt) {
    for (const BurgerSlot& slot : game.slots)
        EXPECT_EQ(slot.position, -1);
    EXPECT_EQ(game.orderStartTime, 0);
    EXPECT_EQ(game.spawnCountdown, 2000);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.beltSpeed, 1.0);
    EXPECT_EQ(game.sceneSpin, 0.0);
    for (int r = 0; r < boardRows; ++r)
        EXPECT_EQ(rowText(r), r == 5 ? "PRESS O TO START" : blankRow) << "row " << r;
    EXPECT_EQ(game.boardGrid[3 * boardStride + 16], 7);
    // The first tick adds the frozen countdown and nothing else.
    game.frameDelta = 700;
    EXPECT_EQ(stdoutOf(updateBelt), "");
    EXPECT_EQ(rowText(1), "           02000");
    EXPECT_EQ(rowText(5), "PRESS O TO START");
}

TEST_F(NewGameTest, BonusPointsBeforeAnyGameShowAnEmptyOrder) {
    EXPECT_EQ(stdoutOf(addBonusPoints), "Burger order at 0 has 0 items\nSpawn delay time to next burger 2000\n");
    EXPECT_EQ(game.score, 100);
    EXPECT_EQ(rowText(0), blankRow);
    EXPECT_EQ(rowText(1), "ORDER 000       ");
    EXPECT_EQ(rowText(5), blankRow);
}

TEST_F(NewGameTest, BonusPointsLeaveTheLevelForTheNextJudging) {
    game.orderSize = 1;
    game.score = 190;
    game.level = 1;
    game.orderNumber = 3;
    game.spawnCountdown = 4000;
    game.orderStartTime = 777;
    game.orderItems[0] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(stdoutOf(addBonusPoints),
              "Burger order at 777 has 1 items\nBurger 0\nSpawn delay time to next burger 4000\n");
    EXPECT_EQ(game.score, 290);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(rowText(0), "LVL01 SCORE00290");
}

TEST_F(NewGameTest, ANewGameOpensAOneBurgerOrderAndKeepsTheScoreAndTheHand) {
    // A game in full swing at level 5, game over, burgers on the belt.
    game.score = 560;
    game.level = 5;
    game.orderNumber = 12;
    game.orderSize = 2;
    game.wastedCount = 3;
    game.spawnedCount = 4;
    game.spawnCountdown = 0;
    game.orderStartTime = 33000;
    game.beltSpeed = 2.5;
    game.sceneSpin = 400.0;
    game.selectedTool = 7;
    game.slots[0] = BurgerSlot{12.0, 1, 0, 0, 0, 1, 1};
    game.slots[2] = BurgerSlot{3.0, 0, 1, 0, 0, 0, 0};
    game.orderItems[1] = {1, 1, 0, 0, 1, 1};  // stale items stay as they are
    game.orderItems[2] = {0, 0, 1, 1, 0, 0};
    game.cameraSpeed[axisForward] = 40;  // the camera flies on
    game.frameCount = 55;
    game.minFrameTime = 4;
    game.maxFrameTime = 900;
    game.mouseLook = 1;
    setElapsedMs(48000);
    // Level 1: no size draw, just the five toppings (pickles and mayonnaise wanted).
    scriptDraws({1, 0, 0, 1, 1});
    // The belt emptied (the flags stay for the next spawn to clear), the per-game values reset, a
    // one-burger order; the score, the hand, mouse look and the frame statistics kept.
    GameState expected = game;
    for (BurgerSlot& slot : expected.slots)
        slot.position = -1;
    expected.orderStartTime = 48000;
    expected.orderSize = 1;
    expected.orderItems[0] = {0, 1, 1, 0, 0, 0};
    expected.orderNumber = 1;
    expected.level = 1;
    expected.spawnCountdown = 2000;
    expected.spawnedCount = 0;
    expected.wastedCount = 0;
    expected.beltSpeed = 1.0;
    expected.sceneSpin = 0.0;
    EXPECT_EQ(stdoutOf(startNewGame),
              "Burger order at 48000 has 1 items\nBurger 0\nPickles\nMayo\nSpawn delay time to next burger 2000\n");
    EXPECT_EQ(drawsLeft(), 0);
    std::copy(std::begin(game.boardGrid), std::end(game.boardGrid), expected.boardGrid);  // read below
    EXPECT_EQ(differingFields(game, expected), "");
    EXPECT_EQ(rowText(0), "LVL01 SCORE00560");
    EXPECT_EQ(rowText(1), "ORDER 001       ");
    EXPECT_EQ(rowText(2), "BURGER 1 MAYO   ");
    EXPECT_EQ(rowText(3), " PICKLES        ");
    for (int r = 4; r < boardRows; ++r)
        EXPECT_EQ(rowText(r), blankRow) << "row " << r;
}

TEST_F(NewGameTest, ANewGameFromTheWaitingStateStartsTheCountdown) {
    setElapsedMs(2529);
    scriptDraws({1, 1, 1, 1, 1});
    stdoutOf(startNewGame);
    EXPECT_EQ(rowText(5), blankRow);
    game.frameDelta = 29;
    EXPECT_EQ(stdoutOf(updateBelt), "");
    EXPECT_EQ(game.spawnCountdown, 1971);
}

// "o" whatever the clock reads: at the very start, set back before start-up, or past 2^31 ms, where
// the 32-bit elapsed time has wrapped. The stamp prints as read and the first burger comes 2 s later.
struct StampCase {
    const char* name;
    int now;
};

const StampCase stampCases[] = {
    {"at 0", 0},
    {"the clock set back 600 s", -597669},
    {"just past 2^31 ms", -2147483296},
    {"at the bottom of the range", INT_MIN},
    {"an ordinary start", 2529},
};

TEST_F(NewGameTest, AfterOTheFirstBurgerSpawnsTwoSecondsLaterWhateverTheClockReads) {
    for (const StampCase& row : stampCases) {
        SCOPED_TRACE(row.name);
        SetUp();
        setElapsedMs(row.now);
        scriptDraws({1, 1, 1, 1, 1, drawOf(0)});
        EXPECT_EQ(stdoutOf(startNewGame),
                  "Burger order at " + std::to_string(row.now) + " has 1 items\nBurger 0\n"
                  "Spawn delay time to next burger 2000\n");
        EXPECT_EQ(game.orderStartTime, row.now);
        int waited = 0;
        std::string out;
        while (out.empty() && waited < 5000) {
            game.frameDelta = 10;
            out = stdoutOf(updateBelt);
            waited += 10;
        }
        EXPECT_EQ(waited, 2000);
        EXPECT_EQ(out, "Burger spawned in slot 0\nSpawn delay time to next burger 10000\n");
    }
}

// However often "l" is pressed the score stops at the top of the int range, and the board shows
// its last five digits, never a code outside the glyphs.
TEST_F(NewGameTest, BonusPointsStopAtTheTopOfTheRange) {
    game.orderSize = 1;
    game.orderNumber = 1;
    game.orderItems[0] = {0, 0, 0, 0, 0, 0};
    const int before[] = {INT_MAX - 150, INT_MAX - 50, INT_MAX};
    const int after[] = {INT_MAX - 50, INT_MAX, INT_MAX};
    for (int i = 0; i < 3; ++i) {
        game.score = before[i];
        stdoutOf(addBonusPoints);
        EXPECT_EQ(game.score, after[i]);
    }
    EXPECT_EQ(rowText(0), "LVL01 SCORE83647");
    for (int cell = 0; cell < boardRows * boardStride; ++cell) {
        if (cell % boardStride < boardColumns) {
            EXPECT_GE(game.boardGrid[cell], 0) << "cell " << cell;
            EXPECT_LE(game.boardGrid[cell], glyphCheck) << "cell " << cell;
        }
    }
}

}  // namespace
