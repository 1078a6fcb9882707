// replay - plays a recording back through the game's own input path, idle turn and display pass.
#pragma once

#include "input/input_queue.h"

// The status a replay ends with when it went another way than the recording, and when its
// recording was cut short (no end line); the first wins.
enum { replayDivergedStatus = 3, replayCutShortStatus = 4 };

// What the replay makes of the status an ending would have in plain play.
int replayExitStatus(int plainStatus);

// Reads the whole recording; on a bad file prints one line naming it and the line, and exits with status 2.
// speed is the pace against the recorded one, 0 for as fast as frames can be drawn.
void loadReplay(const char* path, double speed, bool hold);

// The recorded seed.
unsigned int replaySeed();

// The recorded input records due by the current turn, onto the input queue; the recorded Escape ends the replay.
void queueRecordedInput();

// Live input is ignored, except Escape, which ends the replay; recorded input goes on to the game.
bool replayAdmits(const InputRecord& record);

// Whether the next idle turn may run now: its recorded time has come (scaled by the speed) and the
// recording is not over. At its end the replay exits, or holds the last frame.
bool replayTurnMayBegin();

// The idle turn's beginning and its end (where the recorded state check is compared).
void replayTurnBegin();
void replayTurnEnd();

// Time spent in the game's own code, for the report at max speed: the idle turn, the display pass, input.
enum ReplayWork { workIdle, workDisplay, workInput };
void noteReplayWork(ReplayWork work, double seconds);
