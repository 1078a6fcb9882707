// orders - how many burgers the customer wants and with which toppings.
#include "game/orders.h"

#include "base/saturating.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/toppings.h"

namespace {

const double toppingChance = 0.75;

// Order size for a level, drawing as the level's band asks.
int drawOrderSize(int level) {
    if (level <= 3)
        return 1;
    if (level <= 6)
        return randomUnit() < 0.5 + 0.2 * (level - 4) ? 2 : 1;
    if (level <= 9) {
        const double threshold = 0.5 + 0.2 * (level - 7);
        int size = 1;
        if (randomUnit() < threshold)
            size += 1;
        if (randomUnit() < threshold)
            size += 1;
        return size;
    }
    return 3;
}

uint8_t drawTopping() {
    return randomUnit() < toppingChance ? 1 : 0;
}

// One draw per topping, in flag order.
void drawItem(OrderItem& item) {
    for (const Topping& topping : toppings)
        item.*topping.wanted = drawTopping();
    item.served = 0;
}

}  // namespace

void newOrder(int level) {
    GameState& g = game;
    g.beltSpeed = 1.0;
    g.orderNumber = saturatedSum(g.orderNumber, 1);
    g.spawnCountdown = firstSpawnDelayMs;
    g.wastedCount = 0;
    g.spawnedCount = 0;
    g.orderStartTime = elapsedMs();
    g.orderSize = drawOrderSize(level);
    for (int i = 0; i < g.orderSize; ++i)
        drawItem(g.orderItems[i]);
}

int levelForScore(int score) {
    const int level = score / 100;
    return level == 0 ? 1 : level;
}
