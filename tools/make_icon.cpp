// make_icon - the desktop icon: the game's top-bun tile scaled to one size, corners rounded, as PNG.
//
//   make_icon SOURCE.ppm SIZE OUTPUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/icon_image.h"
#include "assets/ppm_reader.h"

namespace {

// libpng's simplified writer: one IHDR, compressed IDAT, no time stamp, so a rebuild gives the same bytes.
bool writePng(const char* path, const std::vector<unsigned char>& rgba, int size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "make_icon: cannot write \"%s\": %s\n", path, image.message);
        return false;
    }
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
    int width = 0, height = 0, channels = 0;
    unsigned char* samples = readPpm(argv[1], width, height, channels);
    if (!samples || width <= 0 || height <= 0 || (channels != 1 && channels != 3)) {
        delete[] samples;
        std::fprintf(stderr, "make_icon: cannot read the image \"%s\"\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> rgba = scaleToIcon(samples, width, height, channels, int(size));
    delete[] samples;
    return writePng(argv[3], rgba, int(size)) ? 0 : 1;
}
