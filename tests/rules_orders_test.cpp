// Orders by level: size chances, topping draws, the per-order resets and the level rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/orders.h"
#include "support/captured_output.h"
#include "support/fake_clock.h"
#include "support/game_state_diff.h"
#include "support/scripted_random.h"

namespace {

class OrdersTest : public testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        setElapsedMs(0);
    }
};

// Chances of 1, 2 and 3 burgers by level.
struct SizeChances {
    int level;
    double one, two, three;
};

const SizeChances sizeChances[] = {
    {-3, 1, 0, 0},        {0, 1, 0, 0},         {1, 1, 0, 0},        {2, 1, 0, 0},
    {3, 1, 0, 0},         {4, 0.5, 0.5, 0},     {5, 0.3, 0.7, 0},    {6, 0.1, 0.9, 0},
    {7, 0.25, 0.5, 0.25}, {8, 0.09, 0.42, 0.49}, {9, 0.01, 0.18, 0.81}, {10, 0, 0, 1},
    {11, 0, 0, 1},        {40, 0, 0, 1},
};

TEST_F(OrdersTest, OrderSizeFollowsTheLevelsChances) {
    const int orders = 20000;
    for (const SizeChances& row : sizeChances) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        seedDraws(1000 + row.level);
        int counts[4] = {0, 0, 0, 0};
        for (int n = 0; n < orders; ++n) {
            newOrder(row.level);
            ASSERT_GE(game.orderSize, 1);
            ASSERT_LE(game.orderSize, 3);
            counts[game.orderSize] += 1;
        }
        const double expected[4] = {0, row.one, row.two, row.three};
        for (int size = 1; size <= 3; ++size) {
            const double p = expected[size];
            const double seen = static_cast<double>(counts[size]) / orders;
            if (p == 0 || p == 1) {
                EXPECT_EQ(seen, p) << "size " << size;
            } else {
                // Four and a half standard errors: a wrong threshold of 0.05 is well outside.
                EXPECT_NEAR(seen, p, 4.5 * std::sqrt(p * (1 - p) / orders)) << "size " << size;
            }
        }
    }
}

// A scripted size draw against each band's threshold, every comparison strictly less than.
struct SizeCase {
    int level;
    int r1, r2;  // the size draws as integers of the generator; -1 when the band draws fewer
    int size;
};

const SizeCase sizeCases[] = {
    {3, -1, -1, 1},
    {4, 16383, -1, 2},   {4, 16384, -1, 1},       // 32767 x 0.5 = 16383.5
    {5, 22936, -1, 2},   {5, 22937, -1, 1},       // 32767 x 0.7 = 22936.9
    {6, 29490, -1, 2},   {6, 29491, -1, 1},       // 32767 x 0.9 = 29490.3
    {6, 0, -1, 2},       {6, 32767, -1, 1},       // a draw of 0 passes, a draw of 1 does not
    {7, 16383, 16383, 3}, {7, 16383, 16384, 2}, {7, 16384, 16383, 2}, {7, 16384, 16384, 1},
    {8, 22936, 22937, 2}, {9, 29490, 29490, 3},  {9, 29491, 29491, 1},
    {9, 0, 0, 3},        {9, 32767, 32767, 1},
    {10, -1, -1, 3},
};

TEST_F(OrdersTest, SizeDrawsComeFirstAndPassStrictlyBelowTheThreshold) {
    for (const SizeCase& row : sizeCases) {
        SCOPED_TRACE("level " + std::to_string(row.level) + " draws " + std::to_string(row.r1) + ", " +
                     std::to_string(row.r2));
        // Size draws, then all-wanted toppings for as many items as the expected size.
        std::vector<double> draws;
        if (row.r1 >= 0)
            draws.push_back(drawOf(row.r1));
        if (row.r2 >= 0)
            draws.push_back(drawOf(row.r2));
        for (int i = 0; i < 5 * row.size; ++i)
            draws.push_back(0.0);
        scriptDraws(draws);
        newOrder(row.level);
        EXPECT_EQ(game.orderSize, row.size);
        EXPECT_EQ(drawsLeft(), 0) << "the order took fewer draws than its band and size ask for";
    }
}

// Five draws per item in flag order; a draw is wanted strictly below 0.75 (r < 24575.25).
TEST_F(OrdersTest, ToppingDrawsSetTheFlagsInOrderItemByItem) {
    const double yes = drawOf(24575), no = drawOf(24576);
    // Level 9: two size draws that both pass, then three items of five draws each.
    scriptDraws({0.0, 0.0,
                 yes, no, yes, no, no,      // item 0: lettuce, mayo
                 no, yes, no, yes, yes,     // item 1: pickles, mustard, ketchup
                 no, no, no, no, drawOf(0)});  // item 2: ketchup only
    game.orderItems[1].served = 1;
    newOrder(9);
    ASSERT_EQ(game.orderSize, 3);
    EXPECT_EQ(drawsLeft(), 0);
    struct Flags {
        int lettuce, pickles, mayo, mustard, ketchup;
    };
    const Flags expected[3] = {{1, 0, 1, 0, 0}, {0, 1, 0, 1, 1}, {0, 0, 0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const OrderItem& item = game.orderItems[i];
        EXPECT_EQ(item.lettuce, expected[i].lettuce);
        EXPECT_EQ(item.pickles, expected[i].pickles);
        EXPECT_EQ(item.mayo, expected[i].mayo);
        EXPECT_EQ(item.mustard, expected[i].mustard);
        EXPECT_EQ(item.ketchup, expected[i].ketchup);
        EXPECT_EQ(item.served, 0);
    }
}

TEST_F(OrdersTest, EachToppingIsWantedThreeTimesInFour) {
    seedDraws(77);
    const int orders = 20000;
    int wanted[5] = {0, 0, 0, 0, 0};
    int none = 0;
    for (int n = 0; n < orders; ++n) {
        newOrder(1);
        const OrderItem& item = game.orderItems[0];
        const uint8_t flags[5] = {item.lettuce, item.pickles, item.mayo, item.mustard, item.ketchup};
        int count = 0;
        for (int f = 0; f < 5; ++f) {
            ASSERT_LE(flags[f], 1);
            wanted[f] += flags[f];
            count += flags[f];
        }
        none += count == 0;
    }
    const double sigma = std::sqrt(0.75 * 0.25 / orders);
    for (int f = 0; f < 5; ++f)
        EXPECT_NEAR(static_cast<double>(wanted[f]) / orders, 0.75, 4.5 * sigma) << "flag " << f;
    // Independent draws: all five unwanted about once in a thousand items.
    EXPECT_NEAR(static_cast<double>(none) / orders, std::pow(0.25, 5), 4.5 * std::sqrt(std::pow(0.25, 5) / orders));
}

TEST_F(OrdersTest, NewOrderRestartsThePerOrderCountsAndNothingElse) {
    game.beltSpeed = 2.5;
    game.orderNumber = 999;
    game.spawnCountdown = 123;
    game.wastedCount = 2;
    game.spawnedCount = 3;
    game.score = 740;
    game.level = 7;
    game.selectedTool = 6;
    game.sceneSpin = 12.5;
    game.slots[1] = BurgerSlot{3.5, 1, 0, 1, 0, 1, 0};
    game.boardGrid[5 * boardStride + 3] = 22;
    const OrderItem stale = {1, 1, 0, 0, 1, 1};
    game.orderItems[1] = stale;
    game.orderItems[2] = stale;
    game.orderItems[0].served = 1;
    setElapsedMs(41234);
    scriptDraws({0.0, 0.0, 0.0, 0.0, 0.0});
    // Untouched: the score and level, the hand, the spin, the belt, the board, the stale items
    // and everything else in the record.
    GameState expected = game;
    expected.beltSpeed = 1.0;
    expected.orderNumber = 1000;
    expected.spawnCountdown = 2000;
    expected.wastedCount = 0;
    expected.spawnedCount = 0;
    expected.orderStartTime = 41234;
    expected.orderSize = 1;
    expected.orderItems[0] = {1, 1, 1, 1, 1, 0};

    EXPECT_EQ(stdoutOf([] { newOrder(2); }), "");
    EXPECT_EQ(differingFields(game, expected), "");
}

TEST_F(OrdersTest, ADrawEqualToTheThresholdDoesNotPass) {
    scriptDraws({0.5, 0.75, 0.75, 0.75, 0.75, 0.74999});
    newOrder(4);
    EXPECT_EQ(game.orderSize, 1);
    EXPECT_EQ(game.orderItems[0].lettuce, 0);
    EXPECT_EQ(game.orderItems[0].ketchup, 1);
    EXPECT_EQ(drawsLeft(), 0);
}

struct LevelCase {
    int score, level;
};

const LevelCase levelCases[] = {
    {0, 1}, {99, 1}, {100, 1}, {199, 1}, {200, 2}, {250, 2}, {390, 3}, {455, 4}, {999, 9}, {1000, 10}, {123456, 1234},
};

TEST(LevelRule, LevelIsTheScoreInHundredsAndAtLeastOne) {
    for (const LevelCase& row : levelCases)
        EXPECT_EQ(levelForScore(row.score), row.level) << "score " << row.score;
}

}  // namespace
