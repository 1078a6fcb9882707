// read_to_end - blocking reads of a pipe until its writer closes it.
#include "support/read_to_end.h"

#include <unistd.h>

#include <cerrno>

std::string readToEnd(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            return bytes;
    }
}
