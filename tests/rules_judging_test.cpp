// Judging at the end of the belt: matching, score, belt speed, fulfilment, level and game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "game/judging.h"
#include "support/board_text.h"
#include "support/captured_output.h"
#include "support/fake_clock.h"
#include "support/game_state_diff.h"
#include "support/row_name.h"
#include "support/row_print.h"
#include "support/scripted_random.h"

namespace {

BurgerSlot burgerAtEnd(const OrderItem& toppings, uint8_t topBun = 1) {
    return BurgerSlot{16.0, toppings.lettuce, toppings.pickles, toppings.mayo, toppings.mustard, toppings.ketchup, topBun};
}

const OrderItem lettuceMayo = {1, 0, 1, 0, 0, 0};
const OrderItem ketchupOnly = {0, 0, 0, 0, 1, 0};
const OrderItem nothing = {0, 0, 0, 0, 0, 0};

class JudgingTest : public testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        setElapsedMs(5000);
        scriptDraws({});
        game.level = 1;
        game.beltSpeed = 1.0;
        game.orderNumber = 1;
        game.orderStartTime = 100;
        for (BurgerSlot& slot : game.slots)
            slot.position = -1;
    }

    void order(std::initializer_list<OrderItem> items) {
        game.orderSize = static_cast<int>(items.size());
        int i = 0;
        for (const OrderItem& item : items)
            game.orderItems[i++] = item;
        game.spawnedCount = game.orderSize;
    }

    // Judges a burger in the slot and returns the console lines of the judging.
    std::string judge(const BurgerSlot& burger, int slot = 0) {
        game.slots[slot] = burger;
        return stdoutOf([slot] { judgeSlot(slot); });
    }
};

// One burger against a one-item order.
struct MatchCase {
    const char* what;
    OrderItem wanted;
    BurgerSlot burger;
    bool served;
};
QUENDRA_PRINT_ROW_BY_WHAT(MatchCase)

const MatchCase matchCases[] = {
    {"same toppings, top bun on", lettuceMayo, {16, 1, 0, 1, 0, 0, 1}, true},
    {"same toppings, no top bun", lettuceMayo, {16, 1, 0, 1, 0, 0, 0}, false},
    {"one topping more", lettuceMayo, {16, 1, 0, 1, 0, 1, 1}, false},
    {"a wanted topping missing", lettuceMayo, {16, 1, 0, 0, 0, 0, 1}, false},
    {"pickles for lettuce", lettuceMayo, {16, 0, 1, 1, 0, 0, 1}, false},
    {"mustard for ketchup", ketchupOnly, {16, 0, 0, 0, 1, 0, 1}, false},
    {"nothing wanted, only the top bun", nothing, {16, 0, 0, 0, 0, 0, 1}, true},
    {"nothing wanted, bare patty", nothing, {16, 0, 0, 0, 0, 0, 0}, false},
    {"all five", {1, 1, 1, 1, 1, 0}, {16, 1, 1, 1, 1, 1, 1}, true},
};

class Match : public JudgingTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(Match, ABurgerIsServedOnlyWithExactlyTheWantedToppingsAndItsTopBun) {
    const MatchCase& row = GetParam();
    order({row.wanted, ketchupOnly});  // a second open item keeps the order from being fulfilled
    game.orderItems[1] = {1, 1, 1, 1, 1, 0};
    game.score = 200;
    game.slots[0] = row.burger;
    // Served: the item is marked and 50 points are added. Wasted: 100 points go, the belt speeds
    // up, and the order counts one burger fewer spawned and one more wasted. Either way the slot is
    // emptied, its flags stay for the next spawn to clear, and the board is rebuilt.
    GameState expected = game;
    expected.slots[0].position = -1;
    if (row.served) {
        expected.orderItems[0].served = 1;
        expected.score = 250;
        expected.level = 2;
    } else {
        expected.score = 100;
        expected.beltSpeed = 1.5;
        expected.spawnedCount -= 1;
        expected.wastedCount = 1;
    }
    const std::string out = judge(row.burger);
    EXPECT_EQ(out.rfind(row.served ? "Burger is served!  Score: 250\n" : "Burger is wasted!  Score: 100\n", 0), 0u)
        << out;
    std::copy(std::begin(game.boardGrid), std::end(game.boardGrid), expected.boardGrid);
    EXPECT_EQ(differingFields(game, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, Match, testing::ValuesIn(matchCases), nameOfRow<MatchCase>);

TEST_F(JudgingTest, TheFirstOpenMatchingItemIsServedAndAServedItemNeverAgain) {
    order({ketchupOnly, lettuceMayo, ketchupOnly});
    game.orderItems[0].served = 1;
    judge(burgerAtEnd(ketchupOnly));
    EXPECT_EQ(game.orderItems[1].served, 0);
    EXPECT_EQ(game.orderItems[2].served, 1);
    EXPECT_EQ(rowText(9)[0], '#');  // the check in the third block
    EXPECT_EQ(rowText(3)[0], '#');  // and the first's, redrawn from its flag
    EXPECT_EQ(rowText(6)[0], ' ');

    // Both ketchup items served: a third ketchup burger is wasted.
    const std::string out = judge(burgerAtEnd(ketchupOnly), 1);
    EXPECT_EQ(out.rfind("Burger is wasted!", 0), 0u) << out;
    EXPECT_EQ(game.orderItems[1].served, 0);
}

TEST_F(JudgingTest, TwoOpenItemsWantingTheSameServeTheFirst) {
    order({ketchupOnly, ketchupOnly});
    judge(burgerAtEnd(ketchupOnly));
    EXPECT_EQ(game.orderItems[0].served, 1);
    EXPECT_EQ(game.orderItems[1].served, 0);
    EXPECT_EQ(rowText(3), "#KETCHUP        ");
    EXPECT_EQ(rowText(6), " KETCHUP        ");
}

struct ScoreCase {
    const char* what;
    int before;
    bool served;
    int after;
};
QUENDRA_PRINT_ROW_BY_WHAT(ScoreCase)

const ScoreCase scoreCases[] = {
    {"served from 0", 0, true, 50},     {"served from 60", 60, true, 110}, {"wasted from 250", 250, false, 150},
    {"wasted from 100 to 0", 100, false, 0}, {"wasted from 60 stops at 0", 60, false, 0},
    {"wasted at 0 stays 0", 0, false, 0},
};

class Score : public JudgingTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(Score, ServedAddsFiftyWastedTakesAHundredButNeverBelowZero) {
    const ScoreCase& row = GetParam();
    order({ketchupOnly, lettuceMayo});
    game.score = row.before;
    judge(burgerAtEnd(row.served ? ketchupOnly : nothing));
    EXPECT_EQ(game.score, row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, Score, testing::ValuesIn(scoreCases), nameOfRow<ScoreCase>);

TEST_F(JudgingTest, AWastedBurgerIsReplacedAndSpeedsTheBeltForTheOrder) {
    order({ketchupOnly, lettuceMayo, nothing});
    game.score = 60;
    const BurgerSlot barePatty = burgerAtEnd(nothing, 0);
    EXPECT_EQ(judge(barePatty),
              "Burger is wasted!  Score: 0\nnumburgers now 2\n"
              "Burger order at 100 has 3 items\nBurger 0\nKetchup\nBurger 1\nLettuce\nMayo\nBurger 2\n"
              "Spawn delay time to next burger 0\n");
    EXPECT_EQ(game.spawnedCount, 2);
    EXPECT_EQ(game.wastedCount, 1);
    EXPECT_EQ(game.beltSpeed, 1.5);
    judge(barePatty, 2);
    EXPECT_EQ(game.beltSpeed, 2.0);
    EXPECT_EQ(game.wastedCount, 2);
    EXPECT_EQ(game.spawnedCount, 1);

    // Serving all three fulfils the order; the next one starts at speed 1.0 with no waste counted.
    judge(burgerAtEnd(ketchupOnly));
    judge(burgerAtEnd(lettuceMayo));
    EXPECT_EQ(game.beltSpeed, 2.0);
    scriptDraws({0, 0, 0, 0, 0});
    judge(burgerAtEnd(nothing));
    EXPECT_EQ(game.score, 155);
    EXPECT_EQ(game.orderNumber, 2);
    EXPECT_EQ(game.beltSpeed, 1.0);
    EXPECT_EQ(game.wastedCount, 0);
    EXPECT_EQ(game.spawnedCount, 0);
}

TEST_F(JudgingTest, TheFulfillingJudgingOrdersAtTheOldLevelThenRaisesIt) {
    order({lettuceMayo});
    game.score = 390;
    game.level = 3;
    game.orderNumber = 6;
    setElapsedMs(64000);
    // Level 3 takes no size draw: exactly five topping draws (lettuce and ketchup wanted).
    scriptDraws({0.0, 1.0, 1.0, 1.0, 0.0});
    EXPECT_EQ(judge(burgerAtEnd(lettuceMayo)),
              "Burger is served!  Score: 440\n"
              "Order fulfilled\n"
              "Burger order at 64000 has 1 items\nBurger 0\nLettuce\nKetchup\n"
              "Spawn delay time to next burger 2000\n");
    EXPECT_EQ(drawsLeft(), 0);
    EXPECT_EQ(game.score, 455);
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(game.orderNumber, 7);
    EXPECT_EQ(game.orderStartTime, 64000);
    EXPECT_EQ(rowText(0), "LVL04 SCORE00455");
    EXPECT_EQ(rowText(1), "ORDER 007       ");
    EXPECT_EQ(rowText(3), " LETTUCE KETCHUP");
}

TEST_F(JudgingTest, TheLevelFollowsTheScoreAfterEveryJudging) {
    order({ketchupOnly, lettuceMayo});
    game.score = 700;  // raised by "l" presses; the level waits for a judging
    game.level = 1;
    judge(burgerAtEnd(nothing));
    EXPECT_EQ(game.level, 6);
    game.score = 80;
    judge(burgerAtEnd(nothing));
    EXPECT_EQ(game.level, 1);
}

TEST_F(JudgingTest, TheThirdWasteOfAnOrderEndsTheGame) {
    order({lettuceMayo, ketchupOnly, {1, 1, 0, 1, 1, 0}});
    game.score = 500;
    judge(burgerAtEnd(lettuceMayo));  // one served does not save the game
    judge(burgerAtEnd(nothing));
    judge(burgerAtEnd(nothing));
    EXPECT_EQ(game.wastedCount, 2);
    EXPECT_EQ(rowText(10), " MUSTARD KETCHUP");
    const std::string out = judge(burgerAtEnd(nothing));
    EXPECT_EQ(out.substr(0, out.find("Burger order")), "Burger is wasted!  Score: 250\nnumburgers now 0\n");
    const std::string tail = "Spawn delay time to next burger 0\nGame Over\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(game.spawnedCount, 4);
    EXPECT_EQ(game.level, 2);
    // GAME OVER covers columns 0 to 8 only: KETCHUP still shows behind it.
    EXPECT_EQ(rowText(10), "GAME OVERKETCHUP");
}

TEST_F(JudgingTest, AfterGameOverBurgersAreStillJudgedAndTheWordsWrittenAgain) {
    order({lettuceMayo, ketchupOnly});
    game.score = 400;
    game.wastedCount = 3;
    game.spawnedCount = 4;
    EXPECT_EQ(judge(burgerAtEnd(ketchupOnly)),
              "Burger is served!  Score: 450\n"
              "Burger order at 100 has 2 items\nBurger 0\nLettuce\nMayo\nBurger 1\nKetchup\n"
              "Spawn delay time to next burger 0\nGame Over\n");
    EXPECT_EQ(rowText(10), "GAME OVER       ");
    EXPECT_EQ(rowText(6)[0], '#');
    EXPECT_EQ(game.spawnedCount, 4);

    const std::string out = judge(burgerAtEnd(nothing));
    EXPECT_EQ(out.substr(0, out.find("Burger order")), "Burger is wasted!  Score: 350\nnumburgers now 3\n");
    EXPECT_EQ(game.spawnedCount, 4);
    EXPECT_EQ(game.wastedCount, 4);
    EXPECT_EQ(game.beltSpeed, 1.5);
}

TEST_F(JudgingTest, WastesOfAnEarlierFulfilledOrderDoNotCount) {
    order({ketchupOnly});
    judge(burgerAtEnd(nothing));
    judge(burgerAtEnd(nothing));
    scriptDraws({1, 1, 1, 1, 1});  // the next order wants nothing
    judge(burgerAtEnd(ketchupOnly));
    EXPECT_EQ(game.wastedCount, 0);
    game.spawnedCount = 1;
    const std::string out = judge(burgerAtEnd(lettuceMayo));
    EXPECT_EQ(out.find("Game Over"), std::string::npos) << out;
    EXPECT_EQ(game.wastedCount, 1);
}

// At the top of the int range a served burger, the bonus and the order number stop there instead of
// overflowing into a negative score (and negative glyph codes on the board).
TEST_F(JudgingTest, ScoreBonusAndOrderNumberStopAtTheTopOfTheRange) {
    order({ketchupOnly});
    game.score = INT_MAX - 20;
    game.level = INT_MAX / 100;
    game.orderNumber = INT_MAX;
    scriptDraws(std::vector<double>(15, 1.0));  // level 10 and more: three items, nothing wanted
    const std::string out = judge(burgerAtEnd(ketchupOnly));
    EXPECT_EQ(out.rfind("Burger is served!  Score: 2147483647\nOrder fulfilled\nBurger order at 5000 has 3 items\n", 0), 0u)
        << out;
    EXPECT_EQ(game.score, INT_MAX);
    EXPECT_EQ(game.orderNumber, INT_MAX);
    EXPECT_EQ(game.level, INT_MAX / 100);
    EXPECT_EQ(rowText(0), "LVL36 SCORE83647");
    EXPECT_EQ(rowText(1), "ORDER 647       ");
    for (int cell = 0; cell < boardRows * boardStride; ++cell) {
        if (cell % boardStride < boardColumns) {
            EXPECT_GE(game.boardGrid[cell], 0) << "cell " << cell;
            EXPECT_LE(game.boardGrid[cell], glyphCheck) << "cell " << cell;
        }
    }
}

}  // namespace
