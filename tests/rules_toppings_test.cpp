// Each of the five toppings through every rule that names it: its palette tile takes it in hand, a
// click puts it on a burger's own flag, a second one is refused with its line, and an order that
// wants it shows its word on the board and its line on the console.
#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "game/condiments.h"
#include "game/game_state.h"
#include "game/toppings.h"
#include "support/board_text.h"
#include "support/burger_flags.h"
#include "support/captured_output.h"
#include "support/fake_clock.h"
#include "support/row_name.h"
#include "support/row_print.h"
#include "support/scripted_random.h"

namespace {

OrderItem itemWanting(const char* flags) {
    const auto flag = [&](int i) { return static_cast<uint8_t>(flags[i] - '0'); };
    return OrderItem{flag(0), flag(1), flag(2), flag(3), flag(4), 0};
}

std::string padded(const std::string& text) {
    return text + std::string(16 - text.size(), ' ');
}

struct ToppingRow {
    const char* what;
    int pickName;              // of its palette tile
    const char* flags;         // the one flag it sets, of lettuce, pickles, mayo, mustard, ketchup, top bun
    const char* alreadyThere;  // printed for a second one on the same burger
    const char* boardTitle;    // the board's rows 2 and 3 for a one-burger order of it alone
    const char* boardLine;
    const char* consoleLine;   // its line when the order is printed
};
QUENDRA_PRINT_ROW_BY_WHAT(ToppingRow)

const ToppingRow toppingRows[] = {
    {"lettuce", 3, "100000", "Already has lettuce!\n", "BURGER 1", " LETTUCE", "Lettuce\n"},
    {"pickles", 4, "010000", "Already has pickles!\n", "BURGER 1", " PICKLES", "Pickles\n"},
    {"mayo", 5, "001000", "Already has mayonnaise!\n", "BURGER 1 MAYO", "", "Mayo\n"},
    {"mustard", 6, "000100", "Already has mustard!\n", "BURGER 1", " MUSTARD", "Mustard\n"},
    {"ketchup", 7, "000010", "Already has ketchup!\n", "BURGER 1", " KETCHUP", "Ketchup\n"},
};

class ToppingRules : public testing::TestWithParam<ToppingRow> {
protected:
    void SetUp() override {
        game = GameState{};
        setElapsedMs(0);
        scriptDraws({});
        game.slots[1].position = 5;
    }
};

TEST_P(ToppingRules, TileFlagRefusalBoardWordAndConsoleLine) {
    const ToppingRow& row = GetParam();
    EXPECT_EQ(stdoutOf([&] { applyPick(row.pickName); }), "Palette hit\n");
    EXPECT_EQ(game.selectedTool, row.pickName);
    EXPECT_EQ(stdoutOf([] { applyPick(1); }), "Burger hit\n");
    EXPECT_EQ(flagsOf(game.slots[1]), row.flags) << "the flag it sets";
    EXPECT_EQ(game.selectedTool, 0);

    EXPECT_EQ(stdoutOf([&] {
                  applyPick(row.pickName);
                  applyPick(1);
              }),
              std::string("Palette hit\nBurger hit\n") + row.alreadyThere);
    EXPECT_EQ(flagsOf(game.slots[1]), row.flags);
    EXPECT_EQ(game.selectedTool, row.pickName) << "a refused topping stays in hand";

    game.orderSize = 1;
    game.level = 1;
    game.orderItems[0] = itemWanting(row.flags);
    EXPECT_EQ(stdoutOf(refreshBoard), std::string("Burger order at 0 has 1 items\nBurger 0\n") + row.consoleLine +
                                          "Spawn delay time to next burger 0\n");
    EXPECT_EQ(rowText(2), padded(row.boardTitle));
    EXPECT_EQ(rowText(3), padded(row.boardLine));
    EXPECT_EQ(rowText(4), padded(""));
}

INSTANTIATE_TEST_SUITE_P(EachTopping, ToppingRules, testing::ValuesIn(toppingRows), nameOfRow<ToppingRow>);

TEST(Toppings, FiveOfThemAndNoneForTheOtherPickNames) {
    EXPECT_EQ(static_cast<int>(toppingCount), 5);
    for (const ToppingRow& row : toppingRows)
        EXPECT_NE(toppingForPick(row.pickName), nullptr) << row.what;
    // The burgers, the top bun, the names beside the palette, the cup of tea.
    for (int name : {-1, 0, 1, 2, 8, 9, 665, 666})
        EXPECT_EQ(toppingForPick(name), nullptr) << "pick name " << name;
}

}  // namespace
