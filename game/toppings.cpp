// toppings - the one table of the five toppings.
#include "game/toppings.h"

#include "game/condiments.h"

// The order also decides which random draw each topping gets in drawItem. With mayo on the title
// line, the other four exactly fill the board's two lines of two.
const Topping toppings[toppingCount] = {
    {&OrderItem::lettuce, &BurgerSlot::lettuce, pickLettuce, "LETTUCE", false, "Lettuce", "Already has lettuce!"},
    {&OrderItem::pickles, &BurgerSlot::pickles, pickPickles, "PICKLES", false, "Pickles", "Already has pickles!"},
    {&OrderItem::mayo, &BurgerSlot::mayo, pickMayo, "MAYO", true, "Mayo", "Already has mayonnaise!"},
    {&OrderItem::mustard, &BurgerSlot::mustard, pickMustard, "MUSTARD", false, "Mustard", "Already has mustard!"},
    {&OrderItem::ketchup, &BurgerSlot::ketchup, pickKetchup, "KETCHUP", false, "Ketchup", "Already has ketchup!"},
};

const Topping* toppingForPick(int pickName) {
    for (const Topping& topping : toppings)
        if (topping.pickName == pickName)
            return &topping;
    // Reached for 0, the empty hand, and for pickTopBun, which condiments.cpp tests for
    // separately.
    return nullptr;
}
