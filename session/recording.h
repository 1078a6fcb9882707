// recording - writes a session as it is played: the seed, every clock reading, input record and pick,
// and a check of the game's state after every turn.
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// The status of a process whose recording failed, whatever ended it.
enum { recordingFailedStatus = 5 };

// Checks that FILE can be written; false (errno set) when it cannot be. A file that is there is
// opened without truncating; one that is not is only checked for (its folder can take it), and
// made once the game runs. A FIFO with no reader is waited for, as one line on standard error says.
bool openRecording(const char* path);

// The game runs: the file is made or replaced by the recording from here on, a FIFO's or a
// device's reader given it. Before this an exit leaves them as they were.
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
// A FIFO's or a device's reader is waited for while it takes the rest, but not once it has
// taken nothing for 5 s, nor after a signal. False when any write of the recording failed.
bool closeRecording();
