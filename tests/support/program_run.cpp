// program_run - fork, exec, and both pipes read together so neither can fill up and stall.
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Runs a child program with its two output streams on pipes and gathers both before reaping it.
// The child connects its descriptors and goes into execProgram, which never returns, while the
// parent polls and lets drain fill the result. Folder and environment change only after the fork,
// so the caller's own stay as they were.
std::vector<std::string> shellCommand(const std::string& line) {
    return {"/bin/sh", "-c", line};
}

void applyEnvironment(const std::vector<std::string>& environment) {
    for (const std::string& entry : environment) {
        // Splits at the first equals sign: "A=b=c" sets A to "b=c", "A=" sets it empty, and "A"
        // removes it.
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            unsetenv(entry.c_str());
        else
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

void execProgram(const std::vector<std::string>& command, const std::string& workingDir,
                 const std::vector<std::string>& environment) {
    if (chdir(workingDir.c_str()) != 0)
        _exit(126);
    // Comes before execvp so that a PATH given in environment already steers the search for the
    // program.
    applyEnvironment(environment);
    std::vector<char*> args;
    for (const std::string& word : command)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

namespace {

// Appends what one ready descriptor has; closes it and marks it -1 at its end.
void drain(int& fd, std::string& into) {
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
        // An interrupted read leaves the descriptor open for the next round; end of input or
        // another error retires it.
        close(fd);
        fd = -1;
    }
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& command, const std::string& workingDir,
                      const std::vector<std::string>& environment) {
    ProgramRun run;
    int out[2], err[2];
    if (command.empty() || pipe(out) != 0)
        return run;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {nothing, out[0], out[1], err[0], err[1]})
            close(fd);
        execProgram(command, workingDir, environment);
    }
    // The parent must give up its write ends, or the pipes would never report end of input and the
    // loop below would not finish.
    close(out[1]);
    close(err[1]);
    int fds[2] = {out[0], err[0]};
    while (fds[0] >= 0 || fds[1] >= 0) {
        // poll skips a descriptor of -1, so a finished stream no longer wakes it while the other
        // goes on.
        pollfd polled[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
        if (poll(polled, 2, -1) < 0 && errno != EINTR)
            break;
        if (fds[0] >= 0 && polled[0].revents)
            drain(fds[0], run.output);
        if (fds[1] >= 0 && polled[1].revents)
            drain(fds[1], run.errors);
    }
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return run;
    // A child killed by signal 9 gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
