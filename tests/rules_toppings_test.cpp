// The toppings table: each of the five in its flag order, with its flags, pick name and texts.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "game/toppings.h"
#include "support/row_name.h"
#include "support/row_print.h"

namespace {

struct ToppingRow {
    const char* what;
    int index;
    uint8_t OrderItem::*wanted;
    uint8_t BurgerSlot::*onBurger;
    int pickName;
    const char* boardWord;
    bool onTitleLine;
    const char* consoleName;
    const char* alreadyThere;
};
QUENDRA_PRINT_ROW_BY_WHAT(ToppingRow)

const ToppingRow toppingRows[] = {
    {"lettuce", 0, &OrderItem::lettuce, &BurgerSlot::lettuce, 3, "LETTUCE", false, "Lettuce", "Already has lettuce!"},
    {"pickles", 1, &OrderItem::pickles, &BurgerSlot::pickles, 4, "PICKLES", false, "Pickles", "Already has pickles!"},
    {"mayo", 2, &OrderItem::mayo, &BurgerSlot::mayo, 5, "MAYO", true, "Mayo", "Already has mayonnaise!"},
    {"mustard", 3, &OrderItem::mustard, &BurgerSlot::mustard, 6, "MUSTARD", false, "Mustard", "Already has mustard!"},
    {"ketchup", 4, &OrderItem::ketchup, &BurgerSlot::ketchup, 7, "KETCHUP", false, "Ketchup", "Already has ketchup!"},
};

class ToppingEntry : public testing::TestWithParam<ToppingRow> {};

// The entry at the row's place holds what the row says, and its pick name leads back to it.
TEST_P(ToppingEntry, StandsInFlagOrderWithItsFlagsPickNameAndTexts) {
    const ToppingRow& row = GetParam();
    const Topping& entry = toppings[row.index];
    EXPECT_TRUE(entry.wanted == row.wanted);
    EXPECT_TRUE(entry.onBurger == row.onBurger);
    EXPECT_EQ(entry.pickName, row.pickName);
    EXPECT_STREQ(entry.boardWord, row.boardWord);
    EXPECT_EQ(entry.onTitleLine, row.onTitleLine);
    EXPECT_STREQ(entry.consoleName, row.consoleName);
    EXPECT_STREQ(entry.alreadyThere, row.alreadyThere);
    EXPECT_EQ(toppingForPick(row.pickName), &entry);
}

INSTANTIATE_TEST_SUITE_P(Rows, ToppingEntry, testing::ValuesIn(toppingRows), nameOfRow<ToppingRow>);

TEST(Toppings, FiveOfThemAndNoneForTheOtherPickNames) {
    EXPECT_EQ(static_cast<int>(toppingCount), 5);
    // The burgers, the top bun, the names beside the palette, the cup of tea.
    for (int name : {-1, 0, 1, 2, 8, 9, 665, 666})
        EXPECT_EQ(toppingForPick(name), nullptr) << "pick name " << name;
}

}  // namespace
