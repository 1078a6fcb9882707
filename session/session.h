// session - plain play, recording or replay: where input records come from and whether they are written.
#pragma once

#include "input/input_queue.h"

// Opens the recording (record) or loads the replay (replay); both null for plain play. A file that
// cannot be written or read, or a bad recording, gets one line on standard error and exit status 2.
void startSession(const char* record, const char* replay, double replaySpeed, bool replayHold);

// True while a recording is played back.
bool sessionReplays();

// The seed for srand: the live one (written down when recording), or the recorded one in a replay.
unsigned int sessionSeed(unsigned int liveSeed);

// A replay's recorded input records that are due, onto the input queue.
void queueSessionInput();

// Whether one input record taken off the queue goes on to the game's handlers; a recording writes it down.
bool sessionAdmits(const InputRecord& record);

// Whether an idle turn may run now (a replay waits for the recorded time and stops at the end).
bool sessionTurnMayBegin();

// The idle turn's beginning and end: the turn count, and the state check written or compared.
void sessionTurnBegin();
void sessionTurnEnd();

// The exit status of an ending that plain play ends with plainStatus: a replay that diverged (3)
// or whose recording was cut short (4) says so.
int sessionExitStatus(int plainStatus);

// Time spent in the game's own code, for the replay's frame report.
enum SessionWork { sessionWorkIdle, sessionWorkDisplay, sessionWorkInput };
void noteSessionWork(SessionWork work, double seconds);
