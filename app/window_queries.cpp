// window_queries - Xlib's answers about the window the current GL context draws into.
#include "app/window_queries.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// Whether the focus window is the game's window or one of its ancestors (a window manager's frame).
bool focusHolds(Display* display, Window focus, Window window) {
    // Climbs from the window through its parents, comparing each with the focus. A focus of None
    // matches nothing, because the loop ends before window becomes None.
    while (window != None) {
        if (window == focus)
            return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        // Xlib allocates the child list on each query even though only the parent is wanted, so it
        // is freed at every step.
        if (children)
            XFree(children);
        // The climb stops below the root window, so focus on the root itself does not count as the
        // game's.
        window = parent == root ? None : parent;
    }
    return false;
}

}  // namespace

bool windowHasKeyboardFocus() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    // With no window to ask about, the answer is that the focus is held.
    if (!display || window == None)
        return true;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot || focusHolds(display, focus, window);
}

bool viewableWindowPlace(int& x, int& y) {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    XWindowAttributes attributes;
    Window child = None;
    // The order matters: attributes is filled by XGetWindowAttributes before map_state and root
    // are read. The window's own (0, 0) is then translated into root coordinates.
    return display && window != None && XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable &&
           XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
}

bool pointerInWindow(int& x, int& y) {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    Window root = None, child = None;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    // True does not mean the pointer is inside: x and y may be negative or beyond the window's
    // size.
    return display && window != None && XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask);
}
