// command_output - popen and read to the end.
#include "support/command_output.h"

#include <cstdio>

#include "support/read_to_end.h"

bool runCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    output = readToEnd(fileno(pipe));
    return pclose(pipe) == 0;
}
