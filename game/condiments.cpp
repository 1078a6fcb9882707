// condiments - building burgers one click at a time.
#include "game/condiments.h"

#include <cstdio>

#include "game/game_state.h"

namespace {

// What each palette item sets on a burger, and what is said when it is already there.
struct PaletteItem {
    uint8_t BurgerSlot::*flag;
    const char* alreadyThere;
};

const PaletteItem paletteItems[] = {
    {&BurgerSlot::lettuce, "Already has lettuce!\n"},   // 3
    {&BurgerSlot::pickles, "Already has pickles!\n"},   // 4
    {&BurgerSlot::mayo, "Already has mayonnaise!\n"},   // 5
    {&BurgerSlot::mustard, "Already has mustard!\n"},   // 6
    {&BurgerSlot::ketchup, "Already has ketchup!\n"},   // 7
    {&BurgerSlot::topBun, "Already has bun!\n"},        // 8
};

bool isPaletteName(int name) {
    return name >= pickLettuce && name <= pickTopBun;
}

// Puts the item in hand on the burger; a closed burger takes no topping, silently.
void applyToBurger(BurgerSlot& burger) {
    const int tool = game.selectedTool;
    if (!isPaletteName(tool))
        return;
    if (tool != pickTopBun && burger.topBun == 1)
        return;
    const PaletteItem& item = paletteItems[tool - pickLettuce];
    if (burger.*item.flag == 1) {
        std::printf("%s", item.alreadyThere);
        return;
    }
    burger.*item.flag = 1;
    game.selectedTool = 0;
}

}  // namespace

void applyPick(int name) {
    if (name == pickTea) {
        std::printf("Cup of tea\n");
    } else if (name >= 0 && name < slotCount) {
        std::printf("Burger hit\n");
        applyToBurger(game.slots[name]);
    } else if (isPaletteName(name)) {
        std::printf("Palette hit\n");
        game.selectedTool = name;
    }
}
