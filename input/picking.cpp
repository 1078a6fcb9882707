// picking - the choice among a selection pass's hit records, and what it is handed on to.
#include "input/picking.h"

#include <cstdio>

#include "game/condiments.h"
#include "game/game_state.h"

bool nearestHitName(int hitCount, const unsigned int* buffer, int& name) {
    unsigned int nearest = 0xFFFFFFFFu;
    const unsigned int* chosen = nullptr;
    const unsigned int* record = buffer;
    // Records lie back to back: name count, min depth, max depth, then the names.
    // The walk stays inside the buffer even if GL's count and the records disagree.
    const unsigned int* end = buffer + selectBufferSize;
    for (int i = 0; i < hitCount && record + 3 <= end; ++i) {
        const unsigned int names = record[0];
        if (names > static_cast<unsigned int>(end - record - 3))
            break;
        if (names >= 1 && record[1] < nearest) {
            nearest = record[1];
            chosen = record;
        }
        record += 3 + names;
    }
    if (chosen == nullptr || chosen[0] != 1)
        return false;
    name = static_cast<int>(chosen[3]);
    return true;
}

int pickNearestHit(int hitCount, const unsigned int* buffer) {
    int name = 0;
    if (!nearestHitName(hitCount, buffer, name))
        return -1;
    std::printf("Name of hit texture: %d\n", name);
    applyPick(name);
    return name;
}
