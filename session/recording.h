// recording - writes a session as it is played: the seed, every clock reading, input record and pick,
// and a check of the game's state after every turn.
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// Opens FILE for writing; false (errno set) when it cannot be made.
bool openRecording(const char* path);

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
