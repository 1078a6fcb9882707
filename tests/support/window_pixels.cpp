// window_pixels - glReadPixels for the back buffer, XGetImage for the window on the X server.
#include "support/window_pixels.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "game/window_size.h"

namespace {

const int side = windowSide;  // the window as the game opens it

// A picture of the window, filled in by the caller.
Image windowSized() {
    Image image;
    image.ok = true;
    image.width = image.height = side;
    image.channels = 3;
    // Three bytes a pixel, rows packed with no padding. Both readers below write to every one of
    // these samples, so the size must match side exactly.
    image.samples.resize(3 * side * side);
    return image;
}

}  // namespace

Image backBufferImage() {
    std::vector<unsigned char> rgb(3 * side * side);
    // A row here is 3 * side bytes; GL's default alignment of 4 would pad rows whose length is no
    // multiple of four and write past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    Image image = windowSized();
    for (int row = 0; row < side; ++row)  // GL's rows start at the bottom
        std::copy_n(&rgb[3 * side * (side - 1 - row)], 3 * side, &image.samples[3 * side * row]);
    return image;
}

Image windowImage() {
    // Drawing still under way would be missing from the picture, so GL finishes first and XSync
    // then waits for the server.
    glFinish();
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    XSync(display, False);
    Image image = windowSized();
    XImage* shot = XGetImage(display, window, 0, 0, side, side, AllPlanes, ZPixmap);
    // A refused request leaves a full-sized image with ok false, so callers must look at ok before
    // the samples.
    if (shot == nullptr) {
        image.ok = false;
        return image;
    }
    unsigned char* out = image.samples.data();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x, out += 3) {
            // Expects red, green and blue in bits 16-23, 8-15 and 0-7: 0x336699 gives 0x33, 0x66,
            // 0x99.
            const unsigned long p = XGetPixel(shot, x, y);
            out[0] = static_cast<unsigned char>((p >> 16) & 0xff);
            out[1] = static_cast<unsigned char>((p >> 8) & 0xff);
            out[2] = static_cast<unsigned char>(p & 0xff);
        }
    XDestroyImage(shot);
    return image;
}

void realPointer(int& x, int& y) {
    Display* display = glXGetCurrentDisplay();
    Window root, child;
    int rootX, rootY;
    unsigned int buttons;
    // Xlib insists on all the outputs; only the window-relative pair is passed on.
    XQueryPointer(display, glXGetCurrentDrawable(), &root, &child, &rootX, &rootY, &x, &y, &buttons);
}

void moveRealPointer(int x, int y) {
    Display* display = glXGetCurrentDisplay();
    // With None as the source window the pointer moves from wherever it is.
    XWarpPointer(display, None, glXGetCurrentDrawable(), 0, 0, 0, 0, x, y);
    XSync(display, False);
}
