// replay - plays a recording back: its input records and clock readings for the loop, its picks and
// checks compared with the game's.
#pragma once

#include <cstdio>
#include <vector>

#include "game/game_state.h"
#include "input/input_queue.h"
#include "session/recording_format.h"

// The status a replay ends with when it went another way than the recording, and when its
// recording was cut short (no end line); the first wins.
enum { replayDivergedStatus = 3, replayCutShortStatus = 4 };

// Reads the whole recording; on a bad file prints one line naming it and the line, and exits with
// status 2. atMaxSpeed: no wait is due, so none is cut.
void loadReplay(const char* path, bool atMaxSpeed);

// Reads a recording from an open file, named path in messages, as loadReplay does but without
// ending the process: false on a bad file, with error filled in (line 0 for the file as a whole).
bool readReplay(const char* path, FILE* file, RecordingError& error);

// The recorded seed.
unsigned int replaySeed();

// The next recorded input record due by the current turn; false when there is none.
bool nextRecordedInput(InputRecord& record);

// Each clock reading the game takes, answered with the next recorded one.
ClockSample replayClockReading(ClockSample live);

// Each selection pass's pick, compared with the recorded one.
void checkPick(int name);

// The next turn's paced time in ms from the first recorded reading, each wait between turns held
// to 0 .. 1000 ms (a longer one cut is said once); false when none is left.
bool nextRecordedTurnMs(long long& recordedMs);

// After a turn's recorded input: whether the recording is over (its end turn reached, or its clock
// readings used up before it); recorded picks that no click made are reported here.
bool replayOver();

// The end of the replay: what was not replayed, a recording cut short. Once.
void finishReplay();

// What the replay makes of the status an ending would have in plain play; a replay of a cut-short
// recording that ends before finishReplay (by Escape, a signal) says so here, once.
int replayExitStatus(int plainStatus);

// The idle turn's beginning and its end (where the recorded state checks are compared).
void replayTurnBegin();
void replayTurnEnd();

// What a replay with no screen needs of the recording: the recorded time of each turn, the window
// it was played in, how far it has come and whether it went another way.

// Seconds from the recording's first clock reading to each turn's first one, as a replay paced by
// its recording waits them (a step back counts as none, a step longer than a second as one): entry
// 0 is the start (0), entry t turn t, up to the end turn.
std::vector<double> recordedTurnSeconds();

// The window's size at the recording's start (its first window line); false when it has none
// (format 1: the game's own 500 x 500).
bool recordedWindowSize(int& width, int& height);

// Idle turns replayed so far, and whether the replay has diverged.
int replayedTurns();
bool replayDiverged();
