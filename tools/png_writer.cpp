// png_writer - signature, IHDR, one IDAT of a zlib stream made of stored blocks, IEND.
#include "tools/png_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// A stored deflate block holds at most 65535 bytes.
const std::size_t storedBlockLimit = 65535;

// Passing an earlier result as crc continues it over more bytes, since the complement on entry
// undoes the one on return. The table is built on the first call and kept for later ones.
uint32_t crc32(const unsigned char* bytes, std::size_t count, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool tableReady = false;
    if (!tableReady) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        tableReady = true;
    }
    crc = ~crc;
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reducing at each step keeps a and b below 65521, so the sums cannot overflow and b fits the
// upper 16 bits. The single byte 1 gives a = 2, b = 2, so 0x00020002; empty input gives 1.
uint32_t adler32(const std::vector<unsigned char>& bytes) {
    uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// Length, type, data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // An index, not a pointer, because the inserts below may reallocate out. The CRC starts here,
    // leaving out the length.
    const std::size_t typeStart = out.size();
    // Exactly four characters are copied, so type needs at least four and its terminator stays
    // out.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(&out[typeStart], out.size() - typeStart));
}

// Every row behind a filter byte 0 (none).
std::vector<unsigned char> filteredRows(const unsigned char* rgba, int width, int height) {
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<unsigned char> raw;
    // One extra byte per row for the filter: 100 x 200 pixels give 401 * 200 = 80200 bytes.
    raw.reserve((rowBytes + 1) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const unsigned char* row = rgba + rowBytes * std::size_t(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    return raw;
}

// A zlib stream: header, stored blocks (the last one flagged final), Adler-32 of the data.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out = {0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets a final block of length 0. 80200
    // bytes become blocks of 65535 and 14665.
    do {
        const std::size_t count = std::min(storedBlockLimit, raw.size() - offset);
        const bool final = offset + count == raw.size();
        // Bit 0 is the final flag and the type bits above it are 0 for stored. The length must
        // start on a byte boundary, so the whole byte is used.
        out.push_back(final ? 1 : 0);
        // The length goes low byte first, then its complement: 14665 (0x3949) gives 49 39 B6 C6.
        out.push_back(static_cast<unsigned char>(count & 0xFF));
        out.push_back(static_cast<unsigned char>(count >> 8));
        out.push_back(static_cast<unsigned char>(~count & 0xFF));
        out.push_back(static_cast<unsigned char>((~count >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + long(offset), raw.begin() + long(offset + count));
        offset += count;
    } while (offset < raw.size());
    // Unlike the block lengths, the checksum is big-endian, and it covers raw without the block
    // headers.
    putBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

std::vector<unsigned char> encodePng(const unsigned char* rgba, int width, int height) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(filteredRows(rgba, width, height)));
    putChunk(png, "IEND", {});
    return png;
}

bool writePng(const std::string& path, const unsigned char* rgba, int width, int height) {
    const std::vector<unsigned char> png = encodePng(rgba, width, height);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "png_writer: cannot write \"%s\"\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the expression so that it runs even after a short write. It also
    // flushes buffered bytes, so its failure counts as a failed write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "png_writer: writing \"%s\" failed\n", path.c_str());
    return ok;
}
