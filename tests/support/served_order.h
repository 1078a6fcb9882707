// served_order - one order played to a served burger with the mouse, as a player would.
#pragma once

#include <string>

#include "support/game_process.h"

// Window pixel (origin top left) where the start-up camera shows palette tile `name` (3 to 8).
void tileOnScreen(int name, int& x, int& y);

// In a started game showing "text-0.ppm Works": "o", the one-burger order read off the console,
// each wanted item clicked from its tile onto the riding burger, and the judging lines
// "Burger is served!  Score: 50" and "Order fulfilled". Empty when all went so, otherwise what
// went wrong first.
std::string playServedOrder(GameProcess& game);
