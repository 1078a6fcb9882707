// make_icon - the desktop icon: the game's top-bun tile scaled to one size, corners rounded, as PNG.
//
//   make_icon SOURCE.ppm SIZE OUTPUT.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/ppm_reader.h"
#include "tools/png_writer.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> samples;
};

// One channel at a pixel, the edges repeated outwards.
float sampleAt(const Image& image, int x, int y, int channel) {
    x = std::min(image.width - 1, std::max(0, x));
    y = std::min(image.height - 1, std::max(0, y));
    const int c = image.channels == 1 ? 0 : channel;
    return image.samples[(std::size_t(y) * image.width + x) * image.channels + c];
}

// Bilinear value at continuous source coordinates (pixel centres at .5).
float bilinear(const Image& image, float x, float y, int channel) {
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
    const float qx = std::fabs(x - half) - (half - radius);
    const float qy = std::fabs(y - half) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
    return std::min(1.0f, std::max(0.0f, 0.5f - distance));
}

// Scales to size x size: bilinear samples, several per icon pixel when shrinking.
std::vector<unsigned char> makeIcon(const Image& source, int size) {
    const float stepX = float(source.width) / size, stepY = float(source.height) / size;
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
                pixel[channel] = static_cast<unsigned char>(std::lround(sum / (perAxis * perAxis)));
            }
            pixel[3] = static_cast<unsigned char>(std::lround(255 * roundedCorners(x + 0.5f, y + 0.5f, size)));
        }
    return rgba;
}

bool readSource(const char* path, Image& image) {
    unsigned char* samples = readPpm(path, image.width, image.height, image.channels);
    if (!samples || image.width <= 0 || image.height <= 0 || (image.channels != 1 && image.channels != 3)) {
        delete[] samples;
        std::fprintf(stderr, "make_icon: cannot read the image \"%s\"\n", path);
        return false;
    }
    image.samples.assign(samples, samples + std::size_t(image.width) * image.height * image.channels);
    delete[] samples;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icon SOURCE.ppm SIZE OUTPUT.png\n");
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || size < 1 || size > 1024) {
        std::fprintf(stderr, "make_icon: the size must be 1 to 1024 pixels, not \"%s\"\n", argv[2]);
        return 2;
    }
    Image source;
    if (!readSource(argv[1], source))
        return 1;
    const std::vector<unsigned char> rgba = makeIcon(source, int(size));
    return writePng(argv[3], rgba.data(), int(size), int(size)) ? 0 : 1;
}
