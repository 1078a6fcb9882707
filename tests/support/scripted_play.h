// scripted_play - what the real game must do in a recording written by a test, worked out from the
// rules alone: the seeded draws, the turns of the countdown and the belt, and the console's lines.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "support/session_script.h"

// [SECTION] The rules, as the tests expect them

// The draws of a game seeded with `seed`: glibc's rand reduced to 0..32767, over 32767.
struct GameDraws {
    explicit GameDraws(unsigned int seed);
    double next();
    random_data generator;  // glibc's rand, with a state of its own
    char buffer[128];       // that state, as large as rand's
};

// One order item: five draws, each topping wanted below 0.75.
OrderItem drawOrderItem(GameDraws& draws);

// The delay after a spawn at `level`: 10000 - 500 x level x draw, truncated.
int drawSpawnDelay(GameDraws& draws, int level);

// [SECTION] The console

// A refresh: the order line, each item's lines, and the spawn delay line.
std::string orderLines(int stamp, const std::vector<OrderItem>& items, int countdown);

// A spawn into the slot and the next delay.
std::string spawnLines(int slot, int delay);

// A click's pick: its name, then "Palette hit" for a tile or "Burger hit" for a burger.
std::string pickLines(int name);

// [SECTION] Whole games

// A session and everything the game must print while replaying it.
struct ScriptedGame {
    SessionScript script;
    std::string console;        // the whole console, byte for byte
    int servedTurn = 0;         // the turn that judged the served burger
    std::string servedConsole;  // the console up to that turn's end
    OrderItem firstItem{}, secondItem{};
};

const long long scriptStartMs = 1798000000000LL;  // some wall-clock time, in ms since 1970

// The frame times of these games: short turns while clicks go in, long ones while the game only
// waits (a slow machine's; a whole game is then some hundred turns). Neither lands a burger
// exactly on a landmark of the belt.
const int buildFrameMs = 130;
const int waitFrameMs = 970;

// After the first turn "l" pressed `hundreds` times (100 points each, the level unchanged until
// the next judging) and "o"; the one-burger order built from the tiles on the riding burger (a
// tile, then the burger where it is by then, item by item) and served; then, when toGameOver (with
// no "l", so that wasted burgers take the score to 0), the next order's burgers ride by untouched
// until the third is wasted; three quiet turns at the end.
ScriptedGame servedOrderGame(unsigned int seed, bool toGameOver, int hundreds = 0);

// The script cut after `turn`: its lines up to that turn, closed there.
SessionScript scriptUpTo(const SessionScript& script, int turn);
