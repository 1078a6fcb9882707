// new_game - the resets that open a game or put it into its waiting state.
#include "game/new_game.h"

#include "base/saturating.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/orders.h"

namespace {

void resetBeltAndClock() {
    GameState& g = game;
    for (BurgerSlot& slot : g.slots)
        slot.position = -1;
    g.orderStartTime = 0;
    g.spawnCountdown = firstSpawnDelayMs;
    g.level = 1;
    g.beltSpeed = 1.0;
    g.sceneSpin = 0.0;
}

}  // namespace

void startNewGame() {
    resetBeltAndClock();
    game.orderNumber = 0;
    newOrder(1);
    refreshBoard();
}

void addBonusPoints() {
    game.score = saturatedSum(game.score, 100);
    refreshBoard();
}

void enterWaitingState() {
    resetBeltAndClock();
    clearBoard();
    writeBoardRow(5, "PRESS O TO START");
}
