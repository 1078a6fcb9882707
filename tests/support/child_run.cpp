// child_run - fork, pipes (or a pseudo-terminal for standard error), and both streams read at once.
#include "support/child_run.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Reads whatever the two descriptors give until both are at their end (a terminal's end is EIO).
void readBoth(int outFd, int errFd, std::string& output, std::string& errors) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&output, &errors};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            // One read per wake-up: the descriptors block, so a second read could wait on one
            // stream while the child fills the other.
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll ignores entries with a negative descriptor, so a finished stream can stay
                // in the array.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ChildRun runInChild(const std::function<int()>& step, bool errorsOnTerminal) {
    ChildRun run;
    int out[2], err[2] = {-1, -1};
    if (pipe(out) != 0)
        return run;
    if (errorsOnTerminal) {
        // Raw mode turns off output processing, so a newline arrives as written and not as
        // carriage return and newline.
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&err[0], &err[1], nullptr, &raw, nullptr) != 0)
            return run;
    } else if (pipe(err) != 0) {
        return run;
    }
    // Text still buffered at the fork would be copied into the child and written again, into the
    // captured streams.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        const int status = step();
        // _exit does not flush stdio, and it skips the exit handlers the child inherited from the
        // test.
        std::fflush(nullptr);
        _exit(status);
    }
    // readBoth sees the end of a stream only when no write end is left open, the parent's
    // included.
    close(out[1]);
    close(err[1]);
    readBoth(out[0], err[0], run.output, run.errors);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by SIGKILL, signal 9, gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
