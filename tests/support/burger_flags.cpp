// burger_flags - a burger's six flags as one string.
#include "support/burger_flags.h"

#include <cstdint>

std::string flagsOf(const BurgerSlot& slot) {
    std::string flags;
    for (uint8_t f : {slot.lettuce, slot.pickles, slot.mayo, slot.mustard, slot.ketchup, slot.topBun})
        flags += static_cast<char>('0' + f);
    return flags;
}
