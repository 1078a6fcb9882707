// belt - burgers spawn into free slots, ride the belt and are judged at its end.
#include "game/belt.h"

#include <cstdio>

#include "base/saturating.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/judging.h"
#include "game/random.h"

namespace {

const double vanishPosition = 22.0;  // beyond this a burger is gone unjudged

// The countdown runs from the first "o" on (the order size is 0 until then), whatever the
// order's time stamp reads.
void runCountdown() {
    GameState& g = game;
    if (g.orderSize > 0)
        g.spawnCountdown = saturatedSum(g.spawnCountdown, -static_cast<long long>(g.frameDelta));
    if (g.spawnCountdown < 0)
        g.spawnCountdown = 0;
    writeBoardDigits(1, 15, 5, g.spawnCountdown);
}

void spawnBurger() {
    GameState& g = game;
    for (int i = 0; i < slotCount; ++i) {
        BurgerSlot& slot = g.slots[i];
        if (slot.position >= 0)
            continue;
        std::printf("Burger spawned in slot %d\n", i);
        slot = BurgerSlot{0.0, 0, 0, 0, 0, 0, 0};
        g.spawnedCount += 1;
        g.spawnCountdown = saturatedTruncation(10000 - 500.0 * g.level * randomUnit());
        std::printf("Spawn delay time to next burger %d\n", g.spawnCountdown);
        return;
    }
}

// A burger that leaves the belt unjudged (a long frame, or one of negative time) is neither served
// nor wasted: its place in the order is given back for the countdown to fill, except after game over.
void loseBurger(BurgerSlot& slot) {
    GameState& g = game;
    slot.position = -1;
    if (g.spawnedCount > 0 && g.spawnedCount <= g.orderSize)
        g.spawnedCount -= 1;
}

void advanceBurgers() {
    for (BurgerSlot& slot : game.slots) {
        if (slot.position >= 0) {
            slot.position += game.frameDelta * game.beltSpeed * 0.001;
            if (slot.position < 0)
                loseBurger(slot);
        }
    }
}

void handleEndOfBelt() {
    for (int i = 0; i < slotCount; ++i) {
        BurgerSlot& slot = game.slots[i];
        if (slot.position > vanishPosition)
            loseBurger(slot);
        else if (slot.position >= judgePosition)
            judgeSlot(i);
    }
}

}  // namespace

void updateBelt() {
    GameState& g = game;
    g.sceneSpin += static_cast<double>(g.level - 1) * g.frameDelta * 0.002;
    runCountdown();
    if (g.spawnCountdown <= 0 && g.spawnedCount < g.orderSize)
        spawnBurger();
    advanceBurgers();
    handleEndOfBelt();
}
