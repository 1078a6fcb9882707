// captured_output - what a step writes on standard output or standard error, caught at the descriptor,
// so that writes of C stdio, C++ streams and raw write calls are all seen.
#pragma once

#include <functional>
#include <string>

// Runs step with standard error sent to a temporary file and returns what was written there.
std::string stderrOf(const std::function<void()>& step);

// The same for standard output.
std::string stdoutOf(const std::function<void()>& step);
