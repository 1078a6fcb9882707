// image - reading and writing pictures, and comparing colours under lighting.
#include "support/image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "assets/ppm_reader.h"

// Moves pictures between files and Image records, and compares colours apart from their
// brightness. Reading copies the reader's array into the record's vector and then frees it, so an
// Image owns its samples. A picture with a zero dimension can be ok and still hold no samples.
Image readPpmImage(const std::string& path) {
    Image image;
    unsigned char* samples = readPpm(path.c_str(), image.width, image.height, image.channels);
    image.ok = samples != nullptr;
    if (samples && image.width > 0 && image.height > 0 && image.channels > 0)
        image.samples.assign(samples, samples + std::size_t(image.width) * image.height * image.channels);
    delete[] samples;
    return image;
}

void savePpm(const Image& image, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return;
    std::fprintf(out, "P6\n%d %d\n255\n", image.width, image.height);
    std::fwrite(image.samples.data(), 1, image.samples.size(), out);
    std::fclose(out);
}

// Dividing each channel by its own colour's brightest one removes the lighting: (100, 50, 0)
// matches (200, 100, 0), both 1, 0.5, 0, while (100, 80, 0) differs by 0.3 in green and fails.
bool sameHue(Rgb pixel, Rgb expected) {
    const int pixelMax = std::max({pixel.r, pixel.g, pixel.b});
    const int expectedMax = std::max({expected.r, expected.g, expected.b});
    // Black has no hue, so it matches only a dark pixel; returning here also keeps both divisors
    // below from being zero.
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
