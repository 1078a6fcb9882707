// session - plain play, recording or replay: a source of input records and clock readings for the
// loop, and a tap of both. Escape, the pointer, redisplays and pacing are the loop's (app/).
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// Opens the recording (record) or loads the replay (replay); both null for plain play. A file that
// cannot be written or read, or a bad recording, gets one line on standard error and exit status 2.
// frameReport: the end of the replay reports its frames (a replay at max speed).
void startSession(const char* record, const char* replay, bool frameReport);

// The game runs (its window is open and the loop begins): a recording replaces its file from here on.
void sessionBegins();

// The seed for srand: the live one (written down when recording), or the recorded one in a replay.
unsigned int sessionSeed(unsigned int liveSeed);

// The session's tap of the clock and the picks, which the loop puts on the game's clock filter and
// pick listener: a recording writes each reading and pick down; a replay answers each reading with
// the recorded one and compares each pick with the recorded one.
ClockSample sessionClockReading(ClockSample reading);
void sessionPick(int name);

// A replay's next recorded input record due by the current turn; false when there is none (and
// always in live play).
bool nextSessionInput(InputRecord& record);

// Whether one input record goes on to the game's handlers; a recording writes it down, a replay
// admits only its own.
bool sessionAdmits(const InputRecord& record);

// A replay's recorded time of the next turn, in milliseconds since the first recorded clock
// reading; false in live play.
bool sessionNextTurnMs(long long& recordedMs);

// After a turn's recorded input: whether a replay's recording is over (false in live play).
bool sessionRecordingOver();

// The end of a replay's recording (there, or at its recorded Escape): what it did not replay, a cut
// short recording, the frame report, on standard error. Nothing in live play.
void finishSession();

// The idle turn's beginning and end: the turn count, and the state check written or compared.
void sessionTurnBegin();
void sessionTurnEnd();

// The status for an ending of the process (Escape, the window closed, a signal, a replay's end)
// that would otherwise exit with plainStatus: a recording is finished first, and one whose writing
// failed makes it 5; a replay that diverged makes it 3, one whose recording was cut short 4.
int sessionExitStatus(int plainStatus);

// Time spent in the game's own code, for the replay's frame report.
enum SessionWork { sessionWorkIdle, sessionWorkDisplay, sessionWorkInput };
void noteSessionWork(SessionWork work, double seconds);
