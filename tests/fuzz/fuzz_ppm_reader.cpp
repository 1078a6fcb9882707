// libFuzzer target for readPpm: each input is written to a real file and read back.
// AddressSanitizer catches any read or write outside the buffer, LeakSanitizer a
// buffer that is not handed to the caller, UndefinedBehaviorSanitizer overflow.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "assets/ppm_reader.h"

namespace {

char inputPath[] = "/tmp/quendra-fuzz-XXXXXX";
volatile unsigned sampleSum;  // keeps the read of every sample

void removeInput() { unlink(inputPath); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int fd = mkstemp(inputPath);
    if (fd < 0) {
        std::perror("mkstemp");
        std::abort();
    }
    close(fd);
    std::atexit(removeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(inputPath, "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    int width = -1, height = -1, channels = -1;
    unsigned char* samples = readPpm(inputPath, width, height, channels);
    if (!samples)
        return 0;
    // An image must have usable dimensions within the cap, and every byte of its
    // buffer must be readable.
    if (width < 0 || height < 0 || width > 8192 || height > 8192 || (channels != 1 && channels != 3))
        std::abort();
    size_t bytes = size_t(width) * size_t(height) * size_t(channels);
    if (bytes > (size_t(64) << 20))
        std::abort();
    unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum += samples[i];
    sampleSum = sum;
    delete[] samples;
    return 0;
}
