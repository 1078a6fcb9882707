// command_line - the options the game answers itself (--help, --version) before any window opens.
#pragma once

// When any argument is "--help" or "--version", prints the usage or the version on standard
// output and ends the process with status 0. Every other argument is left for glutInit.
void answerInfoOptions(int argc, char** argv);

// The usage text that --help prints: the command line, the keys and the mouse.
extern const char* const usageText;
