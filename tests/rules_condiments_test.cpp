// Putting items on burgers: palette picks, burger picks and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "game/condiments.h"
#include "game/game_state.h"
#include "support/burger_flags.h"
#include "support/captured_output.h"
#include "support/game_state_diff.h"
#include "support/row_name.h"
#include "support/row_print.h"

namespace {

// Each character turns into a number by subtracting '0', so "100001" puts on lettuce and the top
// bun and clears the other four flags. The string needs at least six characters, as the loop reads
// six without checking the length.
void setFlags(BurgerSlot& slot, const char* flags) {
    // The order here decides which character means which flag, and the strings in the rows and in
    // the checks of flagsOf rely on it.
    uint8_t* fields[] = {&slot.lettuce, &slot.pickles, &slot.mayo, &slot.mustard, &slot.ketchup, &slot.topBun};
    for (int i = 0; i < 6; ++i)
        *fields[i] = static_cast<uint8_t>(flags[i] - '0');
}

struct PickCase {
    const char* what;
    // 0 is an empty hand.
    int toolBefore;
    const char* burgerBefore;  // the flags of the burger in slot 1
    // In the rows 1 clicks the burger in slot 1, and 3 to 8 are palette tiles whose number becomes
    // the tool. 666 only prints its line, while 9, -1 and 665 do nothing.
    int pick;
    const char* output;
    // Back to 0 once the item is on the burger, unchanged when it is refused, so the player still
    // holds it.
    int toolAfter;
    const char* burgerAfter;
};
QUENDRA_PRINT_ROW_BY_WHAT(PickCase)

const PickCase pickCases[] = {
    {"palette tile takes lettuce", 0, "000000", 3, "Palette hit\n", 3, "000000"},
    {"palette tile swaps the item in hand", 3, "000000", 8, "Palette hit\n", 8, "000000"},
    {"the same tile again keeps it", 6, "000000", 6, "Palette hit\n", 6, "000000"},
    {"empty hand on a burger", 0, "000000", 1, "Burger hit\n", 0, "000000"},
    {"lettuce on", 3, "000000", 1, "Burger hit\n", 0, "100000"},
    {"pickles on", 4, "100000", 1, "Burger hit\n", 0, "110000"},
    {"mayonnaise on", 5, "000000", 1, "Burger hit\n", 0, "001000"},
    {"mustard on", 6, "000000", 1, "Burger hit\n", 0, "000100"},
    {"ketchup on", 7, "000000", 1, "Burger hit\n", 0, "000010"},
    {"top bun on", 8, "111110", 1, "Burger hit\n", 0, "111111"},
    {"lettuce twice", 3, "100000", 1, "Burger hit\nAlready has lettuce!\n", 3, "100000"},
    {"pickles twice", 4, "010000", 1, "Burger hit\nAlready has pickles!\n", 4, "010000"},
    {"mayonnaise twice", 5, "001000", 1, "Burger hit\nAlready has mayonnaise!\n", 5, "001000"},
    {"mustard twice", 6, "000100", 1, "Burger hit\nAlready has mustard!\n", 6, "000100"},
    {"ketchup twice", 7, "000010", 1, "Burger hit\nAlready has ketchup!\n", 7, "000010"},
    {"second top bun", 8, "000001", 1, "Burger hit\nAlready has bun!\n", 8, "000001"},
    {"topping on a closed burger, silently", 7, "000001", 1, "Burger hit\n", 7, "000001"},
    {"a topping already there on a closed burger", 3, "100001", 1, "Burger hit\n", 3, "100001"},
    {"cup of tea with an empty hand", 0, "000000", 666, "Cup of tea\n", 0, "000000"},
    {"cup of tea keeps the item in hand", 5, "000000", 666, "Cup of tea\n", 5, "000000"},
    {"unknown name", 4, "000000", 9, "", 4, "000000"},
    {"negative name", 4, "000000", -1, "", 4, "000000"},
    {"slot past the belt", 4, "000000", 665, "", 4, "000000"},
};

// Holds no state of its own: the rows share the global game, so the test body sets it up again for
// each row.
class Pick : public testing::TestWithParam<PickCase> {};

// The hand and the flags of the burger in slot 1 change as the row says, and nothing else in the
// whole game record changes.
TEST_P(Pick, ActsAsItsRowSays) {
    const PickCase& row = GetParam();
    // Has to come first, since filling the record later would overwrite the tool, positions and
    // flags set below.
    fillWithPattern(game);
    game.selectedTool = row.toolBefore;
    for (BurgerSlot& slot : game.slots)
        slot.position = 5.0;
    setFlags(game.slots[1], row.burgerBefore);
    // Copied after the setup and before the pick, so expected differs from the start only by the
    // row's tool and flags. For "lettuce on" that is tool 3 to 0 and flags 000000 to 100000.
    GameState expected = game;
    expected.selectedTool = row.toolAfter;
    setFlags(expected.slots[1], row.burgerAfter);
    EXPECT_EQ(stdoutOf([&] { applyPick(row.pick); }), row.output);
    // An empty string means no field differs, which also covers slots 0 and 2.
    EXPECT_EQ(differingFields(game, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, Pick, testing::ValuesIn(pickCases), nameOfRow<PickCase>);

// The top bun on slot 0 refuses the mustard, which stays in hand, so the click on slot 2 places it
// without a second palette pick.
TEST(ApplyPick, ARefusedToppingGoesOnTheNextBurgerClicked) {
    game = GameState{};
    setFlags(game.slots[0], "000001");
    setFlags(game.slots[2], "000000");
    const std::string console = stdoutOf([] {
        applyPick(pickMustard);
        applyPick(0);
        applyPick(2);
    });
    // The refused and the accepted click print the same line, so only the flags and the emptied
    // hand below tell them apart.
    EXPECT_EQ(console, "Palette hit\nBurger hit\nBurger hit\n");
    EXPECT_EQ(flagsOf(game.slots[0]), "000001");
    EXPECT_EQ(flagsOf(game.slots[2]), "000100");
    EXPECT_EQ(game.selectedTool, 0);
}

}  // namespace
