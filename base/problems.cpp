// problems - every message the game adds to standard error, prefixed alike.
#include "base/problems.h"

#include <cstdarg>
#include <cstdio>
#include <string>

const char programName[] = "quendra-burger";

void reportProblem(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list counting;
    // Measuring consumes the list it walks, so it gets a copy and args stays unread for the second
    // pass.
    va_copy(counting, args);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    std::string line = std::string(programName) + ": ";
    // An empty message or a formatting error (negative length) leaves just the prefix and newline.
    if (length > 0) {
        const std::size_t start = line.size();
        // One byte extra for vsnprintf's terminator: a 5-character message after the 16-character
        // prefix makes 22, cut back to 21 below.
        line.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&line[start], static_cast<std::size_t>(length) + 1, format, args);
        line.resize(line.size() - 1);  // the terminating zero
    }
    va_end(args);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}
