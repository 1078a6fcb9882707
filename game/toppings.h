// toppings - the five toppings an order can ask for, described once for the rules.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// One topping: where the rules keep it, how the palette names it, what the player reads.
struct Topping {
    uint8_t OrderItem::*wanted;    // the order item's flag
    uint8_t BurgerSlot::*onBurger; // the burger's flag
    int pickName;                  // the palette tile that takes it in hand
    const char* boardWord;         // its word on the order board
    bool onTitleLine;              // named after the burger's title instead of on a topping line
    const char* consoleName;       // its line when the order is printed
    const char* alreadyThere;      // said when the burger has it already
};

enum { toppingCount = 5 };

// In flag order, also that of the board's words, the draws and the stack on the patty. The top
// bun is a palette item only (condiments.h): every burger needs it and no order asks for it.
extern const Topping toppings[toppingCount];

// The topping that a palette tile's pick name stands for; nullptr for any other name.
const Topping* toppingForPick(int pickName);
