// input_state - the one record of input/'s own state: the queue, the pointer and the pick's listener.
// What the handlers make of the input (keys held, drags, mouse look) is the game's, in game_state.h.
#pragma once

#include <deque>

#include "input/input_queue.h"

struct InputState {
    // The input queue (input_queue)
    std::deque<InputRecord> pending;   // records not yet handed on: queueInput appends, takeInput takes the oldest

    // The pointer (pointer)
    bool pointerLive = true;           // the player's own pointer is warped and its cursor set; setPointerLive turns it off in a replay

    // Picking (picking)
    void (*pickListener)(int name) = nullptr;  // told each selection pass's choice when set: a recording writes it down, a replay compares it
};

extern InputState inputState;
