// window_limits - X sizes reach 32767 and the driver draws no viewport larger than its own limit:
// a window beyond either is held to it, before it opens and after, and so is its viewport.
#include "app/window_limits.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "game/window_size.h"

namespace {

const int largestXSide = 32767;

int atMost(int value, int limit) {
    return value < limit ? value : limit;
}

// GL requires a driver's limit to reach the screen's size; a side below the game's own window (an
// indirect context answers 0, or noise) is no answer, and leaves only X's limit.
int trustedSide(GLint side) {
    return side < windowSide ? largestXSide : atMost(side, largestXSide);
}

// The driver's largest drawable, read from a context of its own on a connection of its own, for
// a window that must not reach the driver larger than that: once the window's context is made
// current at a larger size, its first swap crashes the driver. False when no context can be had.
bool probeLargestDrawable(const char* displayName, int& width, int& height) {
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return false;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 1, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    GLXContext context = visual ? glXCreateContext(display, visual, nullptr, True) : nullptr;
    const Pixmap pixmap = visual ? XCreatePixmap(display, DefaultRootWindow(display), 1, 1, visual->depth) : None;
    const GLXPixmap drawable = context ? glXCreateGLXPixmap(display, visual, pixmap) : None;
    const bool read = drawable != None && glXMakeCurrent(display, drawable, context);
    if (read) {
        largestDrawable(width, height);
        glXMakeCurrent(display, None, nullptr);
    }
    if (drawable != None)
        glXDestroyGLXPixmap(display, drawable);
    if (pixmap != None)
        XFreePixmap(display, pixmap);
    if (context)
        glXDestroyContext(display, context);
    if (visual)
        XFree(visual);
    XCloseDisplay(display);
    return read;
}

}  // namespace

void largestDrawable(int& width, int& height) {
    GLint dimensions[2] = {largestXSide, largestXSide};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    width = trustedSide(dimensions[0]);
    height = trustedSide(dimensions[1]);
}

// GL requires a driver to draw at least the screen's size, so only a window larger than the
// screen is held to what the driver reports, before the window is made.
void holdToDriver(const char* displayName, int& width, int& height) {
    if (width <= glutGet(GLUT_SCREEN_WIDTH) && height <= glutGet(GLUT_SCREEN_HEIGHT))
        return;
    int largestWidth = largestXSide, largestHeight = largestXSide;
    if (!probeLargestDrawable(displayName, largestWidth, largestHeight))
        return;
    width = atMost(width, largestWidth);
    height = atMost(height, largestHeight);
}

// The record keeps the size the window system reported; only the viewport is held to the limit.
void followWindowSize(int width, int height) {
    int largestWidth = 0, largestHeight = 0;
    largestDrawable(largestWidth, largestHeight);
    glViewport(0, 0, atMost(width, largestWidth), atMost(height, largestHeight));
}

void holdWindowWithinDrawable(int width, int height) {
    int largestWidth = 0, largestHeight = 0;
    largestDrawable(largestWidth, largestHeight);
    if (width > largestWidth || height > largestHeight)
        glutReshapeWindow(atMost(width, largestWidth), atMost(height, largestHeight));
}
