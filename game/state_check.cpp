// state_check - FNV-1a over the record's fields, one by one, so that padding never counts.
#include "game/state_check.h"

#include <cstring>

#include "game/game_state.h"

namespace {

struct Hash {
    unsigned int value = 2166136261u;
};

// Each byte goes in before the multiply, so order counts: moving a field in the functions below
// changes the result for the same state. The unsigned product wraps instead of overflowing.
void addBytes(Hash& h, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h.value ^= bytes[i];
        h.value *= 16777619u;
    }
}

// Hashes the object's raw bytes, so pass only scalars or arrays of them: a whole BurgerSlot, with
// 14 bytes of fields in 16, would bring in two padding bytes.
template <typename T>
void add(Hash& h, const T& value) {
    addBytes(h, &value, sizeof value);
}

void addOrder(Hash& h, const GameState& g) {
    add(h, g.orderStartTime);
    add(h, g.orderSize);
    // Covers all three items, even those past orderSize, so leftovers of an earlier order must
    // agree too.
    for (const OrderItem& item : g.orderItems) {
        const uint8_t flags[] = {item.lettuce, item.pickles, item.mayo, item.mustard, item.ketchup, item.served};
        add(h, flags);
    }
    add(h, g.orderNumber);
    add(h, g.score);
    add(h, g.level);
    add(h, g.wastedCount);
    add(h, g.spawnedCount);
    add(h, g.spawnCountdown);
}

void addBelt(Hash& h, const GameState& g) {
    // Doubles count bit by bit: a difference in the last place, or -0.0 against 0.0, changes the
    // result.
    add(h, g.beltSpeed);
    for (const BurgerSlot& slot : g.slots) {
        const uint8_t flags[] = {slot.lettuce, slot.pickles, slot.mayo, slot.mustard, slot.ketchup, slot.topBun};
        add(h, slot.position);
        add(h, flags);
    }
    add(h, g.selectedTool);
    add(h, g.sceneSpin);
    add(h, g.boardGrid);
}

void addClockAndInput(Hash& h, const GameState& g) {
    // Counted from startTime, which stays out of the hash, so runs begun at different moments can
    // still agree.
    add(h, g.lastFrameTime);
    add(h, g.frameDelta);
    add(h, g.frameCount);
    add(h, g.keyAxis);
    add(h, g.mouseLook);
    const int pointer[] = {g.lookPointerX, g.lookPointerY, g.lookDx, g.lookDy, g.rightDragging, g.rightDragDx,
                           g.rightDragDy, g.middleDragging, g.pickPending, g.pickX, g.pickY};
    add(h, pointer);
    add(h, g.cameraSpeed);
    add(h, g.randomSeed);
    add(h, g.randomDraws);
}

}  // namespace

unsigned int stateCheck() {
    Hash h;
    addOrder(h, game);
    addBelt(h, game);
    addClockAndInput(h, game);
    return h.value;
}
