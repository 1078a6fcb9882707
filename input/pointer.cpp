// pointer - the only place that moves the real pointer or changes the cursor.
#include "input/pointer.h"

#include "base/monotonic_clock.h"
#include "input/camera.h"
#include "input/input_state.h"

namespace {

// A window manager moves a restored frame in steps (an animation of some 16 ms a step); a place
// held this long is where the window stays.
const long long settledNs = 60 * 1000 * 1000;

bool windowHasFocus() {
    const WindowCalls& window = inputState.frontEnd;
    return !window.hasKeyboardFocus || window.hasKeyboardFocus();
}

// Whether the window is viewable and has stood at one place on the screen for settledNs.
bool windowSettled() {
    PointerState& pointer = inputState.pointer;
    const WindowCalls& window = inputState.frontEnd;
    if (!window.viewablePlace)
        return true;
    int x = 0, y = 0;
    if (!window.viewablePlace(x, y)) {
        pointer.placeSinceNs = 0;
        return false;
    }
    const long long now = monotonicNs();
    if (pointer.placeSinceNs == 0 || x != pointer.placeX || y != pointer.placeY) {
        pointer.placeX = x;
        pointer.placeY = y;
        pointer.placeSinceNs = now;
    }
    return now - pointer.placeSinceNs >= settledNs;
}

bool pointerAtCentre() {
    const WindowCalls& window = inputState.frontEnd;
    int x = -1, y = -1;
    return !window.pointerPlace || (window.pointerPlace(x, y) && x == lookCentre && y == lookCentre);
}

// A warp made while the window manager still moves the frame lands where the frame was: warp once
// the window stands still, and again until a look finds the pointer at the centre.
void takePointerBack() {
    if (!windowSettled())
        return;
    if (pointerAtCentre())
        inputState.pointer.takingBack = false;
    else
        warpPointerToCentre();
}

void applyCursor() {
    const PointerState& pointer = inputState.pointer;
    if (!pointer.wanted)
        inputState.frontEnd.setCursor(cursorArrow);
    else
        inputState.frontEnd.setCursor(pointer.focused ? cursorHidden : cursorDesktops);
}

}  // namespace

void setPointerLive(bool live) {
    inputState.pointer.live = live;
}

void showArrowCursor(bool arrow) {
    PointerState& pointer = inputState.pointer;
    if (!pointer.live)
        return;
    pointer.wanted = !arrow;
    pointer.takingBack = false;  // mouse look turned on warps at once, and off lets go
    if (pointer.wanted)
        pointer.focused = windowHasFocus();
    applyCursor();
}

void warpPointerToCentre() {
    const PointerState& pointer = inputState.pointer;
    if (pointer.live && pointer.focused)
        inputState.frontEnd.warpPointer(lookCentre, lookCentre);
}

void followKeyboardFocus() {
    PointerState& pointer = inputState.pointer;
    if (!pointer.live || !pointer.wanted)
        return;
    const bool focused = windowHasFocus();
    if (focused != pointer.focused) {
        pointer.focused = focused;
        applyCursor();
        pointer.takingBack = focused;
        pointer.placeSinceNs = 0;
    }
    if (pointer.takingBack)
        takePointerBack();
}

bool pointerLetGo() {
    const PointerState& pointer = inputState.pointer;
    return pointer.live && pointer.wanted && (!pointer.focused || pointer.takingBack);
}
