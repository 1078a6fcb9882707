// program_run - runs a program to its end and keeps what it wrote on each stream.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;     // exit status; 128 + signal when killed; -1 when it could not run
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs command[0] (searched on the PATH) with the other words as arguments, from workingDir,
// standard input empty. Each entry of environment sets ("NAME=value") or removes ("NAME") one
// variable for the program alone.
ProgramRun runProgram(const std::vector<std::string>& command, const std::string& workingDir = ".",
                      const std::vector<std::string>& environment = {});

// The words that run a command line through /bin/sh, pipes and redirections included.
std::vector<std::string> shellCommand(const std::string& line);

// Changes the calling process's environment as runProgram describes; for a child after fork.
void applyEnvironment(const std::vector<std::string>& environment);

// For a child after fork, its descriptors set: enters workingDir, changes its environment, and
// becomes command[0] (searched on the PATH). Exits 126 when the folder cannot be entered and
// 127 when the program cannot be run.
[[noreturn]] void execProgram(const std::vector<std::string>& command, const std::string& workingDir,
                              const std::vector<std::string>& environment);
