// recording - writes a session as it is played: the seed, every clock reading, input record and pick,
// and a check of the game's state after every turn.
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// The status of a process whose recording failed, whatever ended it.
enum { recordingFailedStatus = 5 };

// Opens FILE for writing; false (errno set) when it cannot be. A regular file is left as it was (a
// new one is made empty) until the session runs; a FIFO or a device is written from the start,
// and a FIFO with no reader is waited for, as one line on standard error says.
bool openRecording(const char* path);

// The game runs: a regular file is replaced by the recording from here on. Before this, an exit
// leaves it as it was, and removes one that the opening made.
void beginRecordingFile();

// Writes the header with the game's version and the seed srand is given.
void recordSeed(unsigned int seed);

// Every clock reading, written as it is handed to the game.
ClockSample recordClockReading(ClockSample reading);

// Every selection pass's pick.
void recordPick(int name);

// One input record as it reaches the game's handlers.
void recordInput(const InputRecord& record);

// The idle turn's beginning (its number goes on every later line) and its end (the state check).
void recordTurnBegin();
void recordTurnEnd();

// Writes the end line, flushes and closes the file (again at exit, where it does nothing more).
// False when any write of the recording failed.
bool closeRecording();
