// icon_image - bilinear scaling with rounded corners, shared by the icon tool and the window.
#include "assets/icon_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A view of the caller's samples, not a copy: rows follow one another with the channels of a pixel
// side by side.
struct Source {
    const unsigned char* samples;
    int width;
    int height;
    int channels;
};

// One channel at a pixel, the edges repeated outwards.
float sampleAt(const Source& image, int x, int y, int channel) {
    x = std::min(image.width - 1, std::max(0, x));
    y = std::min(image.height - 1, std::max(0, y));
    // A grey image answers its single sample for red, green and blue alike.
    const int c = image.channels == 1 ? 0 : channel;
    return image.samples[(std::size_t(y) * image.width + x) * image.channels + c];
}

// Bilinear value at continuous source coordinates (pixel centres at .5).
float bilinear(const Source& image, float x, float y, int channel) {
    // Moving by half a pixel puts whole numbers on pixel centres. At x = 2.5, tx is 0 and only
    // pixel 2 counts; at x = 2.0, x0 is 1 and tx is 0.5, an even mix of pixels 1 and 2.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = sampleAt(image, x0, y0, channel) * (1 - tx) + sampleAt(image, x0 + 1, y0, channel) * tx;
    const float bottom =
        sampleAt(image, x0, y0 + 1, channel) * (1 - tx) + sampleAt(image, x0 + 1, y0 + 1, channel) * tx;
    return top * (1 - ty) + bottom * ty;
}

// Coverage of a square of the icon's size with rounded corners, for the pixel centred at (x, y).
float roundedCorners(float x, float y, int size) {
    const float radius = size * 0.16f;
    const float half = size * 0.5f;
    // qx and qy measure how far the point lies beyond the centres of the corner arcs, negative
    // when inside them. distance is then signed, negative inside the shape, and becomes a
    // one-pixel-wide fade. At size 48 the radius is 7.68: the corner pixel (0.5, 0.5) is about 2.5
    // outside and gets 0, while (0.5, 24.5) on the left edge is 0.5 inside and gets 1.
    const float qx = std::fabs(x - half) - (half - radius);
    const float qy = std::fabs(y - half) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
    return std::min(1.0f, std::max(0.0f, 0.5f - distance));
}

}  // namespace

std::vector<unsigned char> scaleToIcon(const unsigned char* samples, int width, int height, int channels, int size) {
    const Source source = {samples, width, height, channels};
    const float stepX = float(width) / size, stepY = float(height) / size;
    // Enough samples that neighbouring ones are at most one source pixel apart. A 100-pixel side
    // shrunk to 48 steps by about 2.08, giving 3 per axis and 9 per pixel; enlarging needs just
    // one, at the pixel's centre.
    const int perAxis = std::max(1, int(std::ceil(std::max(stepX, stepY))));
    std::vector<unsigned char> rgba(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned char* pixel = &rgba[(std::size_t(y) * size + x) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                float sum = 0;
                for (int j = 0; j < perAxis; ++j)
                    for (int i = 0; i < perAxis; ++i)
                        sum += bilinear(source, (x + (i + 0.5f) / perAxis) * stepX,
                                        (y + (j + 0.5f) / perAxis) * stepY, channel);
                // Bilinear weights add up to 1, so the average stays within 0 to 255 and the
                // rounded value fits the byte.
                pixel[channel] = static_cast<unsigned char>(std::lround(sum / (perAxis * perAxis)));
            }
            // Only alpha carries the rounding; the colour under a transparent corner is still
            // filled in.
            pixel[3] = static_cast<unsigned char>(std::lround(255 * roundedCorners(x + 0.5f, y + 0.5f, size)));
        }
    return rgba;
}
