// captured_output - a descriptor sent to a temporary file for the length of one step.
#include "support/captured_output.h"

#include <unistd.h>

#include <cstdio>

#include "support/read_to_end.h"

namespace {

std::string capture(int fd, FILE* stream, const std::function<void()>& step) {
    // Text buffered earlier must leave for the real descriptor now, or it would turn up in the
    // capture.
    std::fflush(stream);
    FILE* sink = std::tmpfile();
    if (sink == nullptr)
        return "captured_output: no temporary file";
    const int saved = dup(fd);
    dup2(fileno(sink), fd);
    step();
    std::fflush(stream);
    dup2(saved, fd);
    close(saved);
    // The descriptor shares its file offset with the step's writes, so without the rewind the read
    // would start at the end and find nothing.
    std::rewind(sink);
    const std::string text = readToEnd(fileno(sink));
    std::fclose(sink);
    return text;
}

}  // namespace

std::string stderrOf(const std::function<void()>& step) {
    return capture(2, stderr, step);
}

std::string stdoutOf(const std::function<void()>& step) {
    return capture(1, stdout, step);
}
