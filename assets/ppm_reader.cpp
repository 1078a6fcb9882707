// ppm_reader - PGM and PPM images.
#include "assets/ppm_reader.h"

unsigned char* readPpm(const char*, int&, int&, int&) {
    return nullptr;
}
