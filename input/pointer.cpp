// pointer - the only place that moves the real pointer or changes the cursor.
#include "input/pointer.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "input/camera.h"
#include "input/input_state.h"

namespace {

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
    if (focused == pointer.focused)
        return;
    pointer.focused = focused;
    applyCursor();
    warpPointerToCentre();
}

bool pointerLetGo() {
    const PointerState& pointer = inputState.pointer;
    return pointer.live && pointer.wanted && !pointer.focused;
}
