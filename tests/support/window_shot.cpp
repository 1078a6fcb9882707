// window_shot - xwd | xwdtopnm through a pipe, and a bounds-checked P6 reader.
#include "support/window_shot.h"

#include <cctype>
#include <cstdio>

#include "support/program_run.h"

namespace {

const long largestSide = 16384;  // far above any test window; keeps the sizes' product small

// Skips whitespace and comments, then reads a decimal number of at most `limit`; false when none is there.
bool readHeaderNumber(const std::string& bytes, size_t& at, long limit, long& value) {
    while (at < bytes.size() && (bytes[at] == '#' || std::isspace(static_cast<unsigned char>(bytes[at])))) {
        if (bytes[at] == '#')
            while (at < bytes.size() && bytes[at] != '\n')
                ++at;
        else
            ++at;
    }
    if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at])))
        return false;
    value = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
        value = 10 * value + (bytes[at] - '0');
        if (value > limit)
            return false;
        ++at;
    }
    return true;
}

}  // namespace

bool parsePpm(const std::string& bytes, Shot& shot) {
    shot = Shot{};
    size_t at = 2;
    long width = 0, height = 0, maxValue = 0;
    if (bytes.compare(0, 2, "P6") != 0 || !readHeaderNumber(bytes, at, largestSide, width) ||
        !readHeaderNumber(bytes, at, largestSide, height) || !readHeaderNumber(bytes, at, 255, maxValue))
        return false;
    // One whitespace character ends the header.
    if (width == 0 || height == 0 || maxValue == 0 || at >= bytes.size() ||
        !std::isspace(static_cast<unsigned char>(bytes[at])))
        return false;
    ++at;
    const size_t samples = 3 * static_cast<size_t>(width) * static_cast<size_t>(height);
    if (bytes.size() - at < samples)
        return false;
    std::vector<unsigned char> rgb(samples);
    for (size_t i = 0; i < samples; ++i) {
        const long sample = static_cast<unsigned char>(bytes[at + i]);
        if (sample > maxValue)
            return false;
        rgb[i] = static_cast<unsigned char>(sample * 255 / maxValue);
    }
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.rgb.swap(rgb);
    return true;
}

bool takeShot(const GameProcess& game, Shot& shot) {
    shot = Shot{};
    const ProgramRun run = runProgram(shellCommand("xwd -silent -id " + game.windowId + " | xwdtopnm 2>/dev/null"));
    return run.status == 0 && parsePpm(run.output, shot);
}

void saveShot(const Shot& shot, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return;
    std::fprintf(out, "P6\n%d %d\n255\n", shot.width, shot.height);
    std::fwrite(shot.rgb.data(), 1, shot.rgb.size(), out);
    std::fclose(out);
}
