// child_run - a step run in a child process of the test, its standard error on a pipe or on a
// terminal of its own, for what must not happen in the test's own process (signals, another
// user, a mount namespace) or must see a terminal.
#pragma once

#include <functional>
#include <string>

struct ChildRun {
    int status = -1;     // the step's return value as exit status; 128 + signal when killed
    std::string output;  // standard output
    std::string errors;  // standard error (with a terminal, as the terminal received it)
};

// Forks, runs step in the child and exits with what it returns; reads both streams to their end.
ChildRun runInChild(const std::function<int()>& step, bool errorsOnTerminal = false);
