// The belt tick: scene spin, the spawn countdown and its digits, spawning, advance and the end of the belt.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/belt.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "support/captured_output.h"
#include "support/fake_clock.h"
#include "support/game_state_diff.h"
#include "support/row_name.h"
#include "support/row_print.h"
#include "support/scripted_random.h"

namespace {

std::string countdownDigits() {
    std::string text;
    for (int column = 11; column < 16; ++column)
        text += static_cast<char>('0' + game.boardGrid[1 * boardStride + column]);
    return text;
}

const OrderItem ketchupOnly = {0, 0, 0, 0, 1, 0};

class BeltTest : public testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        setElapsedMs(0);
        scriptDraws({});
        enterWaitingState();
    }

    // A running one-item order whose burgers have all spawned, so no spawn gets in the way.
    void runningOrder(int size = 1) {
        game.orderStartTime = 1500;
        game.orderSize = size;
        for (int i = 0; i < size; ++i)
            game.orderItems[i] = ketchupOnly;
        game.spawnedCount = size;
        game.orderNumber = 1;
        game.spawnCountdown = 5000;
    }

    // One belt tick of the given frame time; returns what it printed.
    std::string tick(int frameDelta) {
        game.frameDelta = frameDelta;
        return stdoutOf(updateBelt);
    }
};

struct SpinCase {
    int level, frameDelta;
    double spin;
};

const SpinCase spinCases[] = {
    {1, 1000, 0.0}, {2, 1000, 2.0}, {3, 500, 2.0}, {4, 16, 0.096}, {5, -250, -2.0}, {11, 1, 0.02},
};

TEST_F(BeltTest, TheSceneTurnsTwoDegreesASecondPerLevelAboveOne) {
    for (const SpinCase& row : spinCases) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        game.level = row.level;
        game.sceneSpin = 720.0;  // never reduced modulo 360
        tick(row.frameDelta);
        EXPECT_NEAR(game.sceneSpin, 720.0 + row.spin, 1e-9);
    }
}

// The scene turns in the first step of the tick, by the level the turn starts with: a judging
// later in the same tick that changes the level does not change this turn's spin.
TEST_F(BeltTest, TheSpinUsesTheLevelTheTurnStartsWith) {
    runningOrder(2);
    game.score = 300;
    game.level = 3;
    game.sceneSpin = 10.0;
    game.slots[0] = BurgerSlot{15.5, 0, 0, 0, 0, 0, 1};  // no ketchup: wasted, 300 becomes 200
    EXPECT_EQ(tick(1000).rfind("Burger is wasted!  Score: 200\n", 0), 0u);
    EXPECT_EQ(game.level, 2);
    EXPECT_NEAR(game.sceneSpin, 10.0 + 4.0, 1e-9);  // level 3: 2 x 2 degrees in one second
}

TEST_F(BeltTest, BeforeTheFirstGameTheCountdownHoldsAtTwoThousand) {
    EXPECT_EQ(countdownDigits(), "\x3a\x3a\x3a\x3a\x3a");  // blank glyphs until the first tick
    EXPECT_EQ(tick(16), "");
    EXPECT_EQ(countdownDigits(), "02000");
    // From then on a tick changes nothing at all, whatever its frame time.
    for (int frameDelta : {5000, 100000, -300}) {
        GameState expected = game;
        expected.frameDelta = frameDelta;
        EXPECT_EQ(tick(frameDelta), "");
        EXPECT_EQ(differingFields(game, expected), "") << "frame time " << frameDelta;
    }
}

struct CountdownCase {
    int before, frameDelta, after;
    const char* digits;
};

const CountdownCase countdownCases[] = {
    {2000, 16, 1984, "01984"}, {2000, -50, 2050, "02050"}, {5000, 5000, 0, "00000"},
    {300, 1000, 0, "00000"},   {-700, 0, 0, "00000"},      {12345, 2345, 10000, "10000"},
    // A frame of the most negative time holds the countdown at the top of its range instead of
    // overflowing into a spawn.
    {5000, INT_MIN, INT_MAX, "83647"},
};

TEST_F(BeltTest, TheCountdownRunsInAGameAndIsClampedAtZero) {
    for (const CountdownCase& row : countdownCases) {
        SCOPED_TRACE(std::to_string(row.before) + " less " + std::to_string(row.frameDelta));
        runningOrder();
        game.spawnCountdown = row.before;
        tick(row.frameDelta);
        EXPECT_EQ(game.spawnCountdown, row.after);
        EXPECT_EQ(countdownDigits(), row.digits);
    }
}

TEST_F(BeltTest, ASpawnFillsTheLowestEmptySlotAndDrawsTheNextDelay) {
    runningOrder(3);
    game.spawnedCount = 1;
    game.spawnCountdown = 10;
    game.slots[0].position = 4.0;
    game.slots[1] = BurgerSlot{-1, 1, 1, 1, 1, 1, 1};
    game.slots[2] = BurgerSlot{-1, 1, 1, 1, 1, 1, 1};
    scriptDraws({drawOf(32767)});
    EXPECT_EQ(tick(16), "Burger spawned in slot 1\nSpawn delay time to next burger 9500\n");
    EXPECT_EQ(game.spawnedCount, 2);
    EXPECT_EQ(game.spawnCountdown, 9500);
    const BurgerSlot& slot = game.slots[1];
    EXPECT_DOUBLE_EQ(slot.position, 0.016);  // it moves in the turn it spawned
    EXPECT_EQ(slot.lettuce + slot.pickles + slot.mayo + slot.mustard + slot.ketchup + slot.topBun, 0);
    EXPECT_LT(game.slots[2].position, 0);
    EXPECT_DOUBLE_EQ(game.slots[0].position, 4.016);
    // The countdown digits show the time before the spawn reloaded it.
    EXPECT_EQ(countdownDigits(), "00000");
}

struct DelayCase {
    const char* what;
    int level, r, delay;
};
QUENDRA_PRINT_ROW_BY_WHAT(DelayCase)

// 10000 - 500 x level x r / 32767, truncated toward zero: rounding, or flooring a negative
// delay, each give another number in one of the rows.
const DelayCase delayCases[] = {
    {"a draw of 0 waits ten seconds", 1, 0, 10000},
    {"a draw of 1 at level 1", 1, 32767, 9500},
    {"9749 and a fraction is cut to 9749", 1, 16384, 9749},
    {"9249 and a fraction at level 3", 3, 16384, 9249},
    {"level 10 halves the longest wait", 10, 32767, 5000},
    {"level 20 reaches zero", 20, 32767, 0},
    {"level 21 goes below zero", 21, 32767, -500},
    {"minus 499 and a fraction is cut toward zero", 21, 32766, -499},
    {"minus 2499 and a fraction at level 25", 25, 32766, -2499},
    {"the smallest draw at level 25", 25, 1, 9999},
};

class SpawnDelay : public BeltTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(SpawnDelay, IsTenSecondsLessFiveHundredPerLevelTimesADraw) {
    const DelayCase& row = GetParam();
    runningOrder(3);
    game.spawnedCount = 0;
    game.spawnCountdown = 0;
    game.level = row.level;
    scriptDraws({drawOf(row.r)});
    const std::string out = tick(1);
    EXPECT_EQ(game.spawnCountdown, row.delay);
    EXPECT_EQ(out, "Burger spawned in slot 0\nSpawn delay time to next burger " + std::to_string(row.delay) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, SpawnDelay, testing::ValuesIn(delayCases), nameOfRow<DelayCase>);

TEST_F(BeltTest, AtLevelOneEveryDelayLiesBetween9500And10000) {
    seedDraws(2024);
    int lowest = 20000, highest = -1;
    for (int n = 0; n < 3000; ++n) {
        runningOrder(1);
        game.spawnedCount = 0;
        game.spawnCountdown = 0;
        game.slots[0].position = -1;
        tick(1);
        lowest = std::min(lowest, game.spawnCountdown);
        highest = std::max(highest, game.spawnCountdown);
    }
    EXPECT_GE(lowest, 9500);
    EXPECT_LE(highest, 10000);
    EXPECT_LT(lowest, 9510);  // the whole range is used
    EXPECT_GT(highest, 9990);
}

struct NegativeDelayCase {
    const char* what;
    int level;
    const char* delay;
};
QUENDRA_PRINT_ROW_BY_WHAT(NegativeDelayCase)

// From level 21 the delay can be negative; far up (only "l" presses reach there) it stops at the
// bottom of the int range instead of overflowing its conversion or the next turn's subtraction.
const NegativeDelayCase negativeDelayCases[] = {
    {"level 22", 22, "-1000"},
    {"the lowest delay that fits", 4294967, "-2147473500"},
    {"one that does not fit stops at the bottom", 4295000, "-2147483648"},
    {"the highest level a score reaches", 21474836, "-2147483648"},
};

class NegativeDelay : public BeltTest, public testing::WithParamInterface<NegativeDelayCase> {};

TEST_P(NegativeDelay, IsPrintedThenClampedAndTheNextBurgerSpawns) {
    const NegativeDelayCase& row = GetParam();
    runningOrder(2);
    game.level = row.level;
    game.spawnedCount = 0;
    game.spawnCountdown = 0;
    scriptDraws({drawOf(32767), drawOf(0)});
    EXPECT_EQ(tick(1), std::string("Burger spawned in slot 0\nSpawn delay time to next burger ") + row.delay + "\n");
    EXPECT_EQ(tick(1), "Burger spawned in slot 1\nSpawn delay time to next burger 10000\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, NegativeDelay, testing::ValuesIn(negativeDelayCases), nameOfRow<NegativeDelayCase>);

TEST_F(BeltTest, AtMostOneBurgerSpawnsPerTurnAndNoneBeyondTheOrder) {
    runningOrder(3);
    game.spawnedCount = 0;
    game.spawnCountdown = 0;
    game.level = 21;
    scriptDraws({drawOf(32767)});
    EXPECT_EQ(tick(1), "Burger spawned in slot 0\nSpawn delay time to next burger -500\n");
    EXPECT_LT(game.slots[1].position, 0);

    runningOrder(2);  // all spawned
    game.spawnCountdown = 0;
    EXPECT_EQ(tick(1), "");
    game.spawnedCount = 4;  // game over
    game.orderSize = 3;
    EXPECT_EQ(tick(1000), "");
    EXPECT_EQ(game.spawnCountdown, 0);
}

struct AdvanceCase {
    double speed;
    int frameDelta;
    double from, to;
};

const AdvanceCase advanceCases[] = {
    {1.0, 1000, 0.0, 1.0}, {1.0, 16, 3.0, 3.016}, {2.0, 250, 10.0, 10.5}, {1.5, 2000, 1.0, 4.0}, {1.0, -500, 5.0, 4.5},
};

TEST_F(BeltTest, BurgersMoveByFrameTimeTimesBeltSpeed) {
    for (const AdvanceCase& row : advanceCases) {
        SCOPED_TRACE(row.from);
        runningOrder();
        game.beltSpeed = row.speed;
        game.slots[2].position = row.from;
        game.slots[0].position = -1;
        tick(row.frameDelta);
        EXPECT_DOUBLE_EQ(game.slots[2].position, row.to);
        EXPECT_EQ(game.slots[0].position, -1);  // empty slots stay put
    }
}

// Where a burger stands after one tick from a start position, whether it was judged, and what is
// left counted as spawned: a burger that leaves the belt unjudged gives its place back.
struct EndCase {
    const char* what;
    double from;
    int frameDelta;
    double speed;
    bool judged;
    bool onBelt;
    int spawnedAfter;
};
QUENDRA_PRINT_ROW_BY_WHAT(EndCase)

const EndCase endCases[] = {
    {"reaches exactly 16", 15.5, 500, 1.0, true, false, 2},
    {"just short of 16", 15.5, 499, 1.0, false, true, 2},
    {"from below 16 to exactly 22", 15.0, 7000, 1.0, true, false, 2},
    {"from below 16 to just past 22", 15.9, 6101, 1.0, false, false, 1},
    {"past 22 at a wasted order's speed", 15.0, 3501, 2.0, false, false, 1},
    {"already at 22", 22.0, 0, 1.0, true, false, 2},
    {"on from 16 by a negative frame", 16.2, -100, 1.0, true, false, 2},
    {"back below 0 by a negative frame", 0.2, -300, 1.0, false, false, 1},
    {"back to exactly 0 stays on the belt", 0.3, -300, 1.0, false, true, 2},
};

class EndOfBelt : public BeltTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndOfBelt, BurgersAreJudgedOrRemovedUnjudgedPast22) {
    const EndCase& row = GetParam();
    runningOrder(2);
    game.score = 500;
    game.beltSpeed = row.speed;
    game.slots[1] = BurgerSlot{row.from, 0, 0, 0, 0, 1, 1};
    const std::string out = tick(row.frameDelta);
    EXPECT_EQ(out.rfind("Burger is served!  Score: 550\n", 0) == 0, row.judged) << out;
    EXPECT_EQ(game.score, row.judged ? 550 : 500);
    EXPECT_EQ(game.orderItems[0].served, row.judged ? 1 : 0);
    EXPECT_EQ(game.spawnedCount, row.spawnedAfter);  // a served burger still counts, a lost one not
    EXPECT_EQ(game.slots[1].position >= 0, row.onBelt) << game.slots[1].position;
    if (!row.judged && !row.onBelt) {
        EXPECT_EQ(game.slots[1].position, -1);
    }
    if (!row.judged) {
        EXPECT_EQ(out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EndOfBelt, testing::ValuesIn(endCases), nameOfRow<EndCase>);

// A burger lost without judging, past 22 in one long frame (a suspended laptop, a stopped process,
// the clock stepped on) or below 0 in a frame of negative time (the clock set back): the order goes
// on with the next burger, which can fulfil it.
struct LostCase {
    const char* what;
    double from;
    int frameDelta;
    int untilSpawnMs;  // frame time the countdown still needs after the loss
};
QUENDRA_PRINT_ROW_BY_WHAT(LostCase)

const LostCase lostCases[] = {
    {"past 22 in a 25 s frame", 2.0, 25000, 0},
    {"past 22 in a frame of a day", 0.5, 86400000, 0},
    {"below 0 in a frame of -300 ms", 0.2, -300, 300},
    {"below 0 with the clock an hour back", 0.2, -3600000, 3600000},
};

class LostBurger : public BeltTest, public testing::WithParamInterface<LostCase> {};

TEST_P(LostBurger, GivesItsPlaceBackAndTheOrderGoesOn) {
    const LostCase& row = GetParam();
    runningOrder(1);
    game.score = 500;
    game.spawnCountdown = 0;
    game.slots[0] = BurgerSlot{row.from, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(tick(row.frameDelta), "");  // no judging, no new line
    EXPECT_EQ(game.slots[0].position, -1);
    EXPECT_EQ(game.spawnedCount, 0);
    EXPECT_EQ(game.score, 500);
    EXPECT_EQ(game.wastedCount, 0);
    EXPECT_EQ(game.beltSpeed, 1.0);
    EXPECT_EQ(game.orderItems[0].served, 0);
    EXPECT_EQ(game.spawnCountdown, row.untilSpawnMs);

    // The countdown brings the next burger, and serving it fulfils the order.
    scriptDraws({drawOf(0)});
    if (row.untilSpawnMs > 0) {
        EXPECT_EQ(tick(row.untilSpawnMs - 1), "");
    }
    EXPECT_EQ(tick(1), "Burger spawned in slot 0\nSpawn delay time to next burger 10000\n");
    game.slots[0].ketchup = 1;
    game.slots[0].topBun = 1;
    scriptDraws({1, 1, 1, 1, 1});
    std::string out;
    for (int turn = 0; turn < 200 && out.empty(); ++turn)
        out = tick(100);
    EXPECT_EQ(out.rfind("Burger is served!  Score: 550\nOrder fulfilled\n", 0), 0u) << out;
    EXPECT_EQ(game.orderNumber, 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, LostBurger, testing::ValuesIn(lostCases), nameOfRow<LostCase>);

TEST_F(BeltTest, AfterGameOverALostBurgerGivesNothingBack) {
    runningOrder(2);
    game.wastedCount = 3;
    game.spawnedCount = 4;
    game.spawnCountdown = 0;
    game.slots[2] = BurgerSlot{3.0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(tick(25000), "");
    EXPECT_EQ(game.slots[2].position, -1);
    EXPECT_EQ(game.spawnedCount, 4);
    EXPECT_EQ(tick(1000), "");  // still nothing spawns
}

TEST_F(BeltTest, TwoBurgersAtTheEndInOneTurnAreJudgedLowerSlotFirst) {
    // One open item: the burger judged first is served, fulfils the order and the second meets the new one.
    runningOrder(1);
    game.spawnedCount = 2;  // as if the second burger replaced a wasted one
    game.score = 100;
    game.slots[0] = BurgerSlot{15.9, 0, 0, 0, 0, 0, 1};  // bare: wasted against ketchup
    game.slots[2] = BurgerSlot{15.95, 0, 0, 0, 0, 1, 1};  // ketchup: served
    scriptDraws({1, 1, 1, 1, 1});
    const std::string out = tick(200);
    const size_t wasted = out.find("Burger is wasted!  Score: 0\n");
    const size_t served = out.find("Burger is served!  Score: 50\n");
    ASSERT_NE(wasted, std::string::npos) << out;
    ASSERT_NE(served, std::string::npos) << out;
    EXPECT_LT(wasted, served);
    EXPECT_NE(out.find("Order fulfilled\n"), std::string::npos);
}

// Two burgers at the end in one turn, the first fulfilling a one-item order at level 3: the second
// is judged against the order that the first one's judging made, with the level it left.
struct SecondBurgerCase {
    const char* what;
    BurgerSlot second;
    std::vector<double> draws;  // the new order's, then the one after it if the second fulfils it
    const char* console;
    int score, level, orderNumber, orderSize, spawnedCount, wastedCount;
    double beltSpeed;
};
QUENDRA_PRINT_ROW_BY_WHAT(SecondBurgerCase)

const char* const firstJudging =
    "Burger is served!  Score: 390\n"
    "Order fulfilled\n"
    "Burger order at 7000 has 1 items\n"
    "Burger 0\n"
    "Lettuce\n"
    "Spawn delay time to next burger 2000\n";

const SecondBurgerCase secondBurgerCases[] = {
    // Made for the old order's item, which the first burger took: the new order wants lettuce.
    {"made like the first, it is wasted against the new order",
     {15.95, 0, 0, 0, 0, 1, 1},
     {0, 1, 1, 1, 1},
     "Burger is wasted!  Score: 305\n"
     "numburgers now -1\n"
     "Burger order at 7000 has 1 items\n"
     "Burger 0\n"
     "Lettuce\n"
     "Spawn delay time to next burger 2000\n",
     305, 3, 2, 1, -1, 1, 1.5},
    // Made for the new order's item: served, it fulfils that order too, and the third order is made
    // at level 4 (one size draw: two burgers), the level the first judging left.
    {"made for the new order, it is served and fulfils it",
     {15.95, 1, 0, 0, 0, 0, 1},
     {0, 1, 1, 1, 1, drawOf(0), 1, 1, 1, 0, 1, 1, 0, 0, 1, 1},
     "Burger is served!  Score: 455\n"
     "Order fulfilled\n"
     "Burger order at 7000 has 2 items\n"
     "Burger 0\n"
     "Mustard\n"
     "Burger 1\n"
     "Pickles\n"
     "Mayo\n"
     "Spawn delay time to next burger 2000\n",
     475, 4, 3, 2, 0, 0, 1.0},
};

class SecondBurgerOfATurn : public BeltTest, public testing::WithParamInterface<SecondBurgerCase> {};

TEST_P(SecondBurgerOfATurn, MeetsTheOrderTheFirstOneMade) {
    const SecondBurgerCase& row = GetParam();
    runningOrder(1);  // wants ketchup only
    game.spawnedCount = 2;  // set directly: play does not leave a second burger behind a fulfilling one
    game.score = 340;
    game.level = 3;
    setElapsedMs(7000);
    game.slots[0] = BurgerSlot{15.9, 0, 0, 0, 0, 1, 1};  // ketchup: serves the old order's one item
    game.slots[2] = row.second;
    scriptDraws(row.draws);
    EXPECT_EQ(tick(200), std::string(firstJudging) + row.console);
    EXPECT_EQ(drawsLeft(), 0);
    EXPECT_EQ(game.score, row.score);
    EXPECT_EQ(game.level, row.level);
    EXPECT_EQ(game.orderNumber, row.orderNumber);
    EXPECT_EQ(game.orderSize, row.orderSize);
    EXPECT_EQ(game.spawnedCount, row.spawnedCount);
    EXPECT_EQ(game.wastedCount, row.wastedCount);
    EXPECT_EQ(game.beltSpeed, row.beltSpeed);
    EXPECT_EQ(game.slots[0].position, -1);
    EXPECT_EQ(game.slots[2].position, -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, SecondBurgerOfATurn, testing::ValuesIn(secondBurgerCases),
                         nameOfRow<SecondBurgerCase>);

TEST_F(BeltTest, AJudgingsRefreshBlanksTheCountdownUntilTheNextTick) {
    runningOrder(2);
    game.spawnCountdown = 4321;
    game.slots[0] = BurgerSlot{15.99, 0, 0, 0, 0, 1, 1};
    tick(16);
    EXPECT_EQ(countdownDigits(), "\x3a\x3a\x3a\x3a\x3a");
    tick(16);
    EXPECT_EQ(countdownDigits(), "04289");
}

// The road of one burger at level 1: two seconds to its spawn, sixteen to its judging.
TEST_F(BeltTest, ABurgerSpawnsTwoSecondsAfterTheOrderAndIsJudgedSixteenSecondsLater) {
    setElapsedMs(900);
    scriptDraws({1, 1, 1, 1, 0, drawOf(0), 1, 1, 1, 1, 1});  // ketchup wanted, a delay of 10000, the next order
    stdoutOf(startNewGame);
    int elapsed = 0;
    std::string out;
    while (out.empty() && elapsed < 5000) {
        out = tick(10);
        elapsed += 10;
    }
    EXPECT_EQ(elapsed, 2000);
    EXPECT_EQ(out, "Burger spawned in slot 0\nSpawn delay time to next burger 10000\n");
    game.slots[0].ketchup = 1;
    game.slots[0].topBun = 1;
    out.clear();
    int ridden = 0;
    while (out.empty() && ridden < 20000) {
        out = tick(10);
        ridden += 10;
    }
    // Within a tick of 16 seconds, whatever the rounding of the sum.
    EXPECT_NEAR(ridden, 16000, 10);
    EXPECT_EQ(out.rfind("Burger is served!  Score: 50\nOrder fulfilled\n", 0), 0u) << out;
}

}  // namespace
