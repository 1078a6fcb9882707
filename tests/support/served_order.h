// served_order - one order played to a served burger with the mouse, as a player would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "support/game_process.h"

const int lettuceTile = 3;  // the palette's pick names: lettuce to ketchup 3 to 7, the top bun 8
const int topBunTile = 8;

// Window pixel (origin top left) where the start-up camera shows palette tile `name` (3 to 8).
void tileOnScreen(int name, int& x, int& y);

// Window pixel where the start-up camera shows the middle of the burger riding the belt at
// `position` (x = position - 7).
void burgerOnScreen(double position, int& x, int& y);

// The tiles that build a burger for this order item: its wanted toppings in the palette's order,
// then the top bun, last since a burger with its top bun takes nothing more.
std::vector<int> tilesWanted(const OrderItem& item);

// Skips console lines up to an order stamped later than afterStamp (a refresh of the board prints
// the order again with its old stamp), which must be a one-burger order with the first delay of
// 2000 ms: its wanted tiles and its stamp. Empty when so, otherwise what went wrong.
std::string readOrderAfter(GameProcess& game, int afterStamp, std::vector<int>& wanted, int& stamp);

// Puts the wanted items on the burger that spawned into `slot` at `spawned` and rides at one belt
// unit a second: for each item a click on its tile, then one on the burger where it is by then.
// between(), when given, runs after each item (play that leaves the camera alone). Empty when
// every click picked what it aimed at, otherwise what went wrong first.
std::string buildBurger(GameProcess& game, int slot, const std::vector<int>& wanted,
                        std::chrono::steady_clock::time_point spawned, const std::function<void()>& between = {});

// In a started game showing "text-0.ppm Works": "o", the one-burger order read off the console,
// each wanted item clicked from its tile onto the riding burger, and the judging lines
// "Burger is served!  Score: 50" and "Order fulfilled". built(), when given, runs once the burger
// has all its items, before the wait for its judging. Empty when all went so, otherwise what went
// wrong first.
std::string playServedOrder(GameProcess& game, const std::function<void()>& built = {});
