// console_lines - the game's console as the tests expect it: the next line within a time-out,
// and the block of lines with which a refresh announces the order.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "support/game_process.h"

// The next console line; a failure of the running test when none comes within the time-out.
std::string expectLine(GameProcess& game, int timeoutMs = 20000);

// The two lines of every start-up, "Started" and the first image's name followed by " Works";
// a failure of the running test where either differs or does not come.
void expectStartUpLines(GameProcess& game);

// The order as the console announced it.
struct ConsoleOrder {
    int startTime = -1;               // "Burger order at %d has %d items"
    std::vector<OrderItem> items;     // one per "Burger %d", its topping lines as flags
    int spawnDelay = -1;              // "Spawn delay time to next burger %d"
};

// Reads the next order block: the order line, then for each item "Burger n" and the lines of its
// wanted toppings in their fixed order, then the spawn delay line. Fails the running test and
// returns false at the first line that does not fit that layout, or when a line does not come.
bool readOrderLines(GameProcess& game, ConsoleOrder& order, int timeoutMs = 20000);
