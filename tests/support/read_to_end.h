// read_to_end - everything left to read from a file descriptor, for tests that read pipes.
#pragma once

#include <string>

// Reads until end of input (or an error other than an interrupted call); the descriptor stays open.
std::string readToEnd(int fd);
