// problems - the one way the game tells the player of a problem: a line on standard error that
// starts with the program's name.
#pragma once

// The program's name, as its messages and its window class give it.
extern const char programName[];

// Writes "quendra-burger: ", the message formatted as printf does, and a newline to standard
// error, in one write.
void reportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
