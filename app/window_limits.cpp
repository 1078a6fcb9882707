// window_limits - X sizes reach 32767 and the driver draws no viewport larger than its own limit:
// a window beyond either is held to it, and so is its viewport.
#include "app/window_limits.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const int largestXSide = 32767;

int atMost(int value, int limit) {
    return value < limit ? value : limit;
}

}  // namespace

void largestDrawable(int& width, int& height) {
    GLint dimensions[2] = {largestXSide, largestXSide};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    width = atMost(dimensions[0], largestXSide);
    height = atMost(dimensions[1], largestXSide);
}

// The record keeps the size the window system reported; only the viewport is held to the limit.
void followWindowSize(int width, int height) {
    int largestWidth = 0, largestHeight = 0;
    largestDrawable(largestWidth, largestHeight);
    glViewport(0, 0, atMost(width, largestWidth), atMost(height, largestHeight));
}

void limitWindowSize() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || window == None)
        return;
    XSizeHints hints = {};
    long supplied = 0;
    XGetWMNormalHints(display, window, &hints, &supplied);  // the toolkit's, kept
    int width = 0, height = 0;
    largestDrawable(width, height);
    hints.flags |= PMaxSize;
    hints.max_width = width;
    hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
    XFlush(display);
}

void holdWindowWithinDrawable(int width, int height) {
    int largestWidth = 0, largestHeight = 0;
    largestDrawable(largestWidth, largestHeight);
    if (width > largestWidth || height > largestHeight)
        glutReshapeWindow(width < largestWidth ? width : largestWidth, height < largestHeight ? height : largestHeight);
}
