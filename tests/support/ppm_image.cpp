// ppm_image - readPpm's buffer copied into the record and freed.
#include "support/ppm_image.h"

#include <cstddef>

#include "assets/ppm_reader.h"

// Copies the reader's array into the record's vector and frees it, so the record owns its samples;
// these stay empty when a dimension is not positive.
PpmImage readPpmImage(const std::string& path) {
    PpmImage image;
    unsigned char* samples = readPpm(path.c_str(), image.width, image.height, image.channels);
    image.ok = samples != nullptr;
    if (samples && image.width > 0 && image.height > 0 && image.channels > 0)
        image.samples.assign(samples, samples + std::size_t(image.width) * image.height * image.channels);
    delete[] samples;
    return image;
}
