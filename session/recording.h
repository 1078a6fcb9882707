// recording - writes a session as it is played: the seed, every clock reading, input record and pick,
// and a check of the game's state after every turn.
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// The status of a process whose recording failed, whatever ended it.
enum { recordingFailedStatus = 5 };

// Checks that FILE can be written; false (errno set) when not. A file that is there is opened
// without truncating, one that is not made once the game runs; a FIFO's reader is waited for.
bool openRecording(const char* path);

// The game runs: from here on the recording makes or replaces the file; before, an exit leaves it.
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

// Writes the end line, flushes and closes the file (called again at exit, doing nothing more); a
// FIFO's or device's reader is waited for unless stalled 5 s or signalled. False when any write failed.
bool closeRecording();
