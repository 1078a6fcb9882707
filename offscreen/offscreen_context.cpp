// offscreen_context - EGL on Mesa's surfaceless platform: no X server, no device file needed;
// a pbuffer with depth holds the frame.
#include "offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "base/problems.h"
#include "offscreen/offscreen_state.h"

namespace {

// Builds an OpenGL context that draws into a pbuffer, reads its pixels back and tears it down.
// openOffscreenContext goes through EGL's steps in order, storing each handle in
// offscreenState.context as soon as it exists. Any failing step ends in refuse, which reports the
// reason and calls closeOffscreenContext to release whatever was made so far. readOffscreenFrame
// relies on the context being current and on the size stored by a successful opening.
bool refuse(const char* why) {
    reportProblem("no offscreen GL context: %s (EGL's surfaceless platform, from Mesa's libegl-mesa0)", why);
    closeOffscreenContext();
    return false;
}

EGLDisplay surfacelessDisplay() {
    // Asked without a display, EGL lists its client extensions, or returns null if it has no such
    // list.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr)
        return EGL_NO_DISPLAY;
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

bool openOffscreenContext(int width, int height) {
    OffscreenContext& c = offscreenState.context;
    c.display = surfacelessDisplay();
    if (c.display == EGL_NO_DISPLAY)
        return refuse("the platform is not offered");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(c.display, &major, &minor)) {
        // Forgotten before refusing, so that closeOffscreenContext makes no calls on a display
        // that was never initialised.
        c.display = EGL_NO_DISPLAY;
        return refuse("it could not be initialised");
    }
    // Must precede eglCreateContext, which makes a context for the bound API; EGL's default is
    // OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API))
        return refuse("it offers no desktop OpenGL");
    // The sizes are minimums, and EGL_NONE ends the list.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config;
    EGLint configs = 0;
    // The call can succeed with no match, so the count is checked as well.
    if (!eglChooseConfig(c.display, wanted, &config, 1, &configs) || configs < 1)
        return refuse("no configuration with RGB and depth in a pbuffer");
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    c.surface = eglCreatePbufferSurface(c.display, config, size);
    if (c.surface == EGL_NO_SURFACE)
        return refuse("no pbuffer of the frame's size");
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, nullptr);
    if (c.context == EGL_NO_CONTEXT)
        return refuse("no context could be made");
    if (!eglMakeCurrent(c.display, c.surface, c.surface, c.context))
        return refuse("the context could not be made current");
    c.width = width;
    c.height = height;
    glViewport(0, 0, width, height);
    return true;
}

void readOffscreenFrame(unsigned char* rgb) {
    const OffscreenContext& c = offscreenState.context;
    const size_t row = 3 * static_cast<size_t>(c.width);
    // Kept between calls, so frames of the same size reuse one allocation.
    static std::vector<unsigned char> bottomUp;
    bottomUp.resize(row * static_cast<size_t>(c.height));
    // The default alignment of 4 would pad rows: at width 5, 15 bytes would become 16, shifting
    // the rows and overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, c.width, c.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // With a height of 480, output row 0 is copied from row 479.
    for (int y = 0; y < c.height; ++y)  // GL's rows start at the bottom
        std::memcpy(rgb + row * static_cast<size_t>(y), &bottomUp[row * static_cast<size_t>(c.height - 1 - y)], row);
}

void closeOffscreenContext() {
    OffscreenContext& c = offscreenState.context;
    if (c.display != EGL_NO_DISPLAY) {
        // Released first, because EGL puts off destroying a context or surface while it is
        // current.
        eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (c.context != EGL_NO_CONTEXT)
            eglDestroyContext(c.display, c.context);
        if (c.surface != EGL_NO_SURFACE)
            eglDestroySurface(c.display, c.surface);
        eglTerminate(c.display);
    }
    // Back to no display, so a second call does nothing.
    c = OffscreenContext{};
}
