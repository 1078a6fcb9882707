// condiments - building burgers one click at a time.
#include "game/condiments.h"

#include <cstdio>

#include "game/game_state.h"
#include "game/toppings.h"

namespace {

// The palette's sixth item: it closes the burger, which then takes no more toppings.
const char* const bunAlreadyThere = "Already has bun!";

bool isPaletteName(int name) {
    return name == pickTopBun || toppingForPick(name) != nullptr;
}

// Sets the flag and empties the hand, or says that the burger has the item already.
void putOn(BurgerSlot& burger, uint8_t BurgerSlot::*flag, const char* alreadyThere) {
    if (burger.*flag == 1) {
        std::printf("%s\n", alreadyThere);
        return;
    }
    burger.*flag = 1;
    game.selectedTool = 0;
}

// Puts the item in hand on the burger; a closed burger takes no topping, silently.
void applyToBurger(BurgerSlot& burger) {
    if (game.selectedTool == pickTopBun) {
        putOn(burger, &BurgerSlot::topBun, bunAlreadyThere);
        return;
    }
    const Topping* topping = toppingForPick(game.selectedTool);
    if (topping == nullptr || burger.topBun == 1)
        return;
    putOn(burger, topping->onBurger, topping->alreadyThere);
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
