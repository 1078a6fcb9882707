// pointer - the only place that moves the real pointer or changes the cursor.
#include "input/pointer.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "base/monotonic_clock.h"
#include "input/camera.h"
#include "input/input_state.h"

namespace {

// A window manager moves a restored frame in steps (an animation of some 16 ms a step); a place
// held this long is where the window stays.
const long long settledNs = 60 * 1000 * 1000;

// Whether the focus window is the game's window or one of its ancestors (a window manager's frame).
bool focusHolds(Display* display, Window focus, Window window) {
    while (window != None) {
        if (window == focus)
            return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        window = parent == root ? None : parent;
    }
    return false;
}

// Without a window manager the focus usually follows the pointer (PointerRoot), and mouse look
// keeps the pointer inside the window.
bool windowHasFocus() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || window == None)
        return true;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot || focusHolds(display, focus, window);
}

// Whether the window is viewable and has stood at one place on the screen for settledNs.
bool windowSettled(Display* display, Window window) {
    PointerState& pointer = inputState.pointer;
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = None;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) {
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

bool pointerAtCentre(Display* display, Window window) {
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = -1, y = -1;
    unsigned int mask = 0;
    return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask) && x == lookCentre &&
           y == lookCentre;
}

// A warp made while the window manager still moves the frame lands where the frame was, so the
// pointer is taken back once the window stands still, and again until a look finds it at the centre.
void takePointerBack() {
    PointerState& pointer = inputState.pointer;
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || window == None) {
        pointer.takingBack = false;
        return;
    }
    if (!windowSettled(display, window))
        return;
    if (pointerAtCentre(display, window))
        pointer.takingBack = false;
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
