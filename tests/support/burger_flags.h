// burger_flags - a burger's six flags as one string, for tests that compare them.
#pragma once

#include <string>

#include "game/game_state.h"

// "0" or "1" for each of lettuce, pickles, mayo, mustard, ketchup and the top bun, in that order.
std::string flagsOf(const BurgerSlot& slot);
