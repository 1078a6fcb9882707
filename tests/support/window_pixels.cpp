// window_pixels - glReadPixels for the back buffer, XGetImage for the window on the X server.
#include "support/window_pixels.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

namespace {

const int side = 500;

}  // namespace

WindowImage backBufferImage() {
    std::vector<unsigned char> rgb(3 * side * side);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    WindowImage image;
    image.pixels.resize(side * side);
    for (int i = 0; i < side * side; ++i)
        image.pixels[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return image;
}

WindowImage windowImage() {
    glFinish();
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    XSync(display, False);
    WindowImage image;
    image.pixels.resize(side * side);
    XImage* shot = XGetImage(display, window, 0, 0, side, side, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return image;
    for (int row = 0; row < side; ++row)
        for (int x = 0; x < side; ++x) {
            const unsigned long p = XGetPixel(shot, x, side - 1 - row);
            image.pixels[row * side + x] = {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
        }
    XDestroyImage(shot);
    return image;
}

bool sameHue(Rgb pixel, Rgb expected) {
    const int pixelMax = std::max({pixel.r, pixel.g, pixel.b});
    const int expectedMax = std::max({expected.r, expected.g, expected.b});
    if (expectedMax == 0 || pixelMax < 24)
        return expectedMax == 0 && pixelMax < 24;
    const double channels[3][2] = {{double(pixel.r), double(expected.r)},
                                   {double(pixel.g), double(expected.g)},
                                   {double(pixel.b), double(expected.b)}};
    for (const auto& channel : channels)
        if (std::fabs(channel[0] / pixelMax - channel[1] / expectedMax) > 0.12)
            return false;
    return true;
}

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

void realPointer(int& x, int& y) {
    Display* display = glXGetCurrentDisplay();
    Window root, child;
    int rootX, rootY;
    unsigned int buttons;
    XQueryPointer(display, glXGetCurrentDrawable(), &root, &child, &rootX, &rootY, &x, &y, &buttons);
}

void moveRealPointer(int x, int y) {
    Display* display = glXGetCurrentDisplay();
    XWarpPointer(display, None, glXGetCurrentDrawable(), 0, 0, 0, 0, x, y);
    XSync(display, False);
}
