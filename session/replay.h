// replay - plays a recording back: its input records and clock readings for the loop, its picks and
// checks compared with the game's.
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// The status a replay ends with when it went another way than the recording, and when its
// recording was cut short (no end line); the first wins.
enum { replayDivergedStatus = 3, replayCutShortStatus = 4 };

// Reads the whole recording; on a bad file prints one line naming it and the line, and exits with
// status 2.
void loadReplay(const char* path);

// The recorded seed.
unsigned int replaySeed();

// The next recorded input record due by the current turn; false when there is none.
bool nextRecordedInput(InputRecord& record);

// Each clock reading the game takes, answered with the next recorded one.
ClockSample replayClockReading(ClockSample live);

// Each selection pass's pick, compared with the recorded one.
void checkPick(int name);

// The recorded time of the next turn: milliseconds from the first recorded reading to the next
// one; false when none is left.
bool nextRecordedTurnMs(long long& recordedMs);

// After a turn's recorded input: whether the recording is over (its end turn reached, or its clock
// readings used up before it); recorded picks that no click made are reported here.
bool replayOver();

// The end of the replay: what was not replayed, a recording cut short. Once.
void finishReplay();

// What the replay makes of the status an ending would have in plain play.
int replayExitStatus(int plainStatus);

// The idle turn's beginning and its end (where the recorded state checks are compared).
void replayTurnBegin();
void replayTurnEnd();
