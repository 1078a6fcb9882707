// judging - the only place where burgers leave the game with a result.
#include "game/judging.h"

#include <cstdio>

#include "base/saturating.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/orders.h"
#include "game/toppings.h"

namespace {

const int wasteLimit = 3;  // wasted burgers in one order that end the game

// What spawnedCount is set to at game over: above any order size, so nothing spawns.
const int gameOverSpawnedCount = maxOrderSize + 1;

// Exactly the wanted toppings, and the top bun on.
bool matches(const OrderItem& item, const BurgerSlot& burger) {
    for (const Topping& topping : toppings)
        if (item.*topping.wanted != burger.*topping.onBurger)
            return false;
    return burger.topBun == 1;
}

// Marks the first open item the burger matches as served; false when none does.
bool serveFirstMatch(const BurgerSlot& burger) {
    for (int i = 0; i < game.orderSize; ++i) {
        OrderItem& item = game.orderItems[i];
        if (item.served != 1 && matches(item, burger)) {
            item.served = 1;
            return true;
        }
    }
    return false;
}

bool orderFulfilled() {
    for (int i = 0; i < game.orderSize; ++i)
        if (game.orderItems[i].served != 1)
            return false;
    return true;
}

void serve(BurgerSlot& burger) {
    game.score = saturatedSum(game.score, 50);
    std::printf("Burger is served!  Score: %d\n", game.score);
    burger.position = -1;
}

void waste(BurgerSlot& burger) {
    GameState& g = game;
    burger.position = -1;
    g.spawnedCount -= 1;
    g.score -= 100;
    if (g.score < 0)
        g.score = 0;
    std::printf("Burger is wasted!  Score: %d\nnumburgers now %d\n", g.score, g.spawnedCount);
    g.beltSpeed += 0.5;
    g.wastedCount += 1;
}

}  // namespace

void judgeSlot(int slotIndex) {
    GameState& g = game;
    BurgerSlot& burger = g.slots[slotIndex];
    if (serveFirstMatch(burger))
        serve(burger);
    else
        waste(burger);

    if (orderFulfilled()) {
        g.score = saturatedSum(g.score, 5 * g.level);
        std::printf("Order fulfilled\n");
        newOrder(g.level);
    }
    g.level = levelForScore(g.score);
    refreshBoard();

    if (g.wastedCount >= wasteLimit) {
        g.spawnedCount = gameOverSpawnedCount;
        std::printf("Game Over\n");
        writeBoardRow(10, "GAME OVER");
    }
}
