// input_state - input/'s own record: the queue, the pointer, the frame asked for and the
// front-end's calls; what the handlers make of the input is in game_state.h.
#pragma once

#include <deque>

#include "input/input_queue.h"

// The cursor over the window: the arrow, hidden (mouse look), or the one the desktop shows there.
enum PointerCursor { cursorArrow, cursorHidden, cursorDesktops };

// What input/ asks of the front-end; the loop puts them in place (loop/front_end).
struct WindowCalls {
    void (*setCursor)(PointerCursor shape) = nullptr;           // the cursor over the window
    void (*warpPointer)(int x, int y) = nullptr;                // the real pointer moved to a window point
    void (*followWindowSize)(int width, int height) = nullptr;  // a reshape: the viewport, held to what can be drawn
    // The window as the desktop has it; none given: always focused, at its place, the pointer at the centre.
    bool (*hasKeyboardFocus)() = nullptr;                        // the window or its frame has the keyboard focus
    bool (*viewablePlace)(int& x, int& y) = nullptr;             // its place on the screen; false while not viewable
    bool (*pointerPlace)(int& x, int& y) = nullptr;              // the pointer in window coordinates; false when unknown
};

// The real pointer and the cursor, as pointer.cpp last set them.
struct PointerState {
    bool live = true;      // the player's pointer, not a replay's: setPointerLive turns it off in a replay
    bool wanted = false;   // mouse look on: hidden and held at the centre; showArrowCursor writes it
    bool focused = true;   // the window had the keyboard focus at the last look: showArrowCursor, followKeyboardFocus
    bool takingBack = false;  // the focus came back and the pointer is not yet seen at the centre: followKeyboardFocus
    int placeX = 0, placeY = 0;   // the window's place on the screen at the last look while taking back
    long long placeSinceNs = 0;   // monotonic ns since it has stood there; 0 before the first look
};

struct InputState {
    // The input queue (input_queue)
    std::deque<InputRecord> pending;   // records not yet handed on: queueInput appends, takeInput takes the oldest

    // The pointer (pointer)
    PointerState pointer;

    // The handlers (handlers)
    bool frameWanted = false;  // a handler asked for a display pass: takeFrameRequest hands it to the loop

    WindowCalls frontEnd;      // the cursor, the warp and the reshape's viewport: set by useFrontEnd (loop/)
};

extern InputState inputState;
