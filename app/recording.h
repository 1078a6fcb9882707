// recording - writes a session as it is played: the seed, every clock reading, input event and pick.
#pragma once

// Opens FILE for writing; false (errno set) when it cannot be made.
bool openRecording(const char* path);

// Writes the header with the game's version and the seed srand is given.
void recordSeed(unsigned int seed);

// Registers wrappers that write each input event, then hand it to the game's own handler.
void registerRecordingHandlers();
