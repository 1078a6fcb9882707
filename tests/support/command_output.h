// command_output - what a shell command prints, for tests that ask netpbm about files.
#pragma once

#include <string>

// Runs the command through the shell and collects its standard output;
// true when it ran and exited with status 0.
bool runCommand(const std::string& command, std::string& output);
