// input_state - the one record of input/'s own state: the queue, the pointer and the pick's listener.
// What the handlers make of the input (keys held, drags, mouse look) is the game's, in game_state.h.
#pragma once

#include <deque>

#include "input/input_queue.h"

// The real pointer and the cursor, as pointer.cpp last set them.
struct PointerState {
    bool live = true;      // the player's pointer, not a replay's: setPointerLive turns it off in a replay
    bool wanted = false;   // mouse look on: hidden and held at the centre; showArrowCursor writes it
    bool focused = true;   // the window had the keyboard focus at the last look: showArrowCursor, followKeyboardFocus
};

struct InputState {
    // The input queue (input_queue)
    std::deque<InputRecord> pending;   // records not yet handed on: queueInput appends, takeInput takes the oldest

    // The pointer (pointer)
    PointerState pointer;

    // Picking (picking)
    void (*pickListener)(int name) = nullptr;  // told each selection pass's choice when set: a recording writes it down, a replay compares it
};

extern InputState inputState;
