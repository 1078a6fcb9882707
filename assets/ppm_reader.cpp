// ppm_reader - reads the grey and colour Netpbm images (P2, P3, P5, P6) into 8-bit samples.
#include "assets/ppm_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <new>

namespace {

// Larger headers are refused before anything is allocated.
const int maxSide = 8192;
const std::size_t maxRasterBytes = std::size_t(64) << 20;
// A file cut short loads with zeros for at most this many missing samples, so what an image
// costs is bounded by its file's size plus 1 MiB; a header promising more is refused.
const std::size_t maxMissingBytes = std::size_t(1) << 20;

// Skips comment lines, consumed without being stored, so a comment of any length is safe.
void skipComments(FILE* file) {
    for (;;) {
        int consumed = -1;
        if (std::fscanf(file, "#%*[^\n]%n\n", &consumed) == EOF || consumed < 0)
            return;
    }
}

// Samples per pixel for the variants that carry samples; 0 for the others.
int channelsOf(char variant) {
    switch (variant) {
    case '2': case '5': return 1;
    case '3': case '6': return 3;
    default: return 0;
    }
}

// The raster size in bytes, or 0 with ok false when the header is unusable.
std::size_t rasterBytes(bool dimensionsRead, int width, int height, int channels, bool& ok) {
    ok = dimensionsRead && width >= 0 && height >= 0 && width <= maxSide && height <= maxSide;
    if (!ok)
        return 0;
    std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(channels);
    ok = bytes <= maxRasterBytes;
    return ok ? bytes : 0;
}

// A decimal number consumed as fscanf's "%d" would, but defined for any number of digits: inRange
// says whether it fits an int (then in value); lowBits are its low 8 bits, two's complement when
// negative. False, nothing after the sign consumed, when no digit comes.
struct ScannedNumber {
    bool inRange;
    int value;
    unsigned char lowBits;
};

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool scanNumber(FILE* file, ScannedNumber& number) {
    int c = std::getc(file);
    while (c != EOF && std::isspace(c))
        c = std::getc(file);
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = std::getc(file);
    if (!isDigit(c)) {
        std::ungetc(c, file);
        return false;
    }
    const unsigned long long limit = negative ? 2147483648ull : 2147483647ull;
    unsigned long long magnitude = 0;
    unsigned int wrapped = 0;  // the number modulo 2^32, whose low 8 bits are the number's
    bool fits = true;
    for (; isDigit(c); c = std::getc(file)) {
        const unsigned int digit = static_cast<unsigned int>(c - '0');
        wrapped = wrapped * 10u + digit;
        if (fits) {
            magnitude = magnitude * 10u + digit;
            fits = magnitude <= limit;
        }
    }
    std::ungetc(c, file);
    number.inRange = fits;
    number.value = fits ? static_cast<int>(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude)) : 0;
    number.lowBits = static_cast<unsigned char>((negative ? 0u - wrapped : wrapped) & 0xffu);
    return true;
}

// A header number into value; one beyond the int range reads as missing and sets outOfRange.
bool scanHeaderNumber(FILE* file, int& value, bool& outOfRange) {
    ScannedNumber number;
    if (!scanNumber(file, number))
        return false;
    if (!number.inRange) {
        outOfRange = true;
        return false;
    }
    value = number.value;
    return true;
}

// ASCII samples, low 8 bits kept, up to the first missing number; returns the count read.
std::size_t readAsciiSamples(FILE* file, unsigned char* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        ScannedNumber number;
        if (!scanNumber(file, number))
            return i;
        samples[i] = number.lowBits;
    }
    return count;
}

// The most samples the rest of the file could hold: a byte each raw, a digit and a separator
// each in ASCII (the last needs none).
std::size_t samplesHeld(FILE* file, char variant, off_t fileSize) {
    const long offset = std::ftell(file);
    if (offset < 0 || offset >= fileSize)
        return 0;
    const std::size_t rest = static_cast<std::size_t>(fileSize - offset);
    return (variant == '2' || variant == '3') ? (rest + 1) / 2 : rest;
}

unsigned char* readSamples(FILE* file, char variant, std::size_t bytes, bool& cutShort) {
    // Zeroed, so a file shorter than its header promises leaves zeros, not old memory.
    unsigned char* samples = new (std::nothrow) unsigned char[bytes]();
    if (!samples)
        return nullptr;
    const std::size_t read = (variant == '2' || variant == '3') ? readAsciiSamples(file, samples, bytes)
                                                                : std::fread(samples, 1, bytes, file);
    cutShort = read < bytes;
    return samples;
}

unsigned char* readOpenFile(FILE* file, off_t fileSize, int& width, int& height, int& channels, PpmReport& report) {
    char variant = 0;
    if (std::fscanf(file, "P%c \n", &variant) != 1)
        return nullptr;
    if (variant < '1' || variant > '8')
        return nullptr;
    bool outOfRange = false;
    skipComments(file);
    bool dimensionsRead = scanHeaderNumber(file, width, outOfRange);
    skipComments(file);
    dimensionsRead = scanHeaderNumber(file, height, outOfRange) && dimensionsRead;
    skipComments(file);
    // The maximum value is not used; the one character after it ends the header.
    ScannedNumber maximum;
    if (scanNumber(file, maximum)) {
        std::getc(file);
        outOfRange = outOfRange || !maximum.inRange;
    }
    if (variant == '1' || variant == '4') {
        std::fputs("Bitmaps not implemented\n", stderr);
        return nullptr;
    }
    int imageChannels = channelsOf(variant);
    if (imageChannels == 0)
        return nullptr;
    if (outOfRange) {
        report.headerOutOfRange = true;
        return nullptr;
    }
    bool ok = false;
    std::size_t bytes = rasterBytes(dimensionsRead, width, height, imageChannels, ok);
    if (!ok)
        return nullptr;
    const std::size_t held = samplesHeld(file, variant, fileSize);
    if (bytes > held + maxMissingBytes)
        return nullptr;
    unsigned char* samples = readSamples(file, variant, bytes, report.cutShort);
    if (samples)
        channels = imageChannels;
    return samples;
}

// Only a regular file, opened without blocking (a FIFO would wait for a writer); null otherwise.
FILE* openRegularFile(const char* fileName, off_t& size) {
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    size = status.st_size;
    return file;
}

}  // namespace

unsigned char* readPpmReporting(const char* fileName, int& width, int& height, int& channels, PpmReport& report) {
    report = PpmReport{};
    off_t size = 0;
    FILE* file = openRegularFile(fileName, size);
    if (!file)
        return nullptr;
    unsigned char* samples = readOpenFile(file, size, width, height, channels, report);
    std::fclose(file);
    return samples;
}

unsigned char* readPpm(const char* fileName, int& width, int& height, int& channels) {
    PpmReport report;
    return readPpmReporting(fileName, width, height, channels, report);
}
