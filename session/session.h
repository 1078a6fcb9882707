// session - plain play, recording or replay: a source of input records and clock readings for the
// loop, and a tap of both, as one table of operations chosen when the session starts. Escape, the
// pointer, redisplays, pacing and the loop's own timing are the loop's.
#pragma once

#include "game/game_state.h"
#include "input/input_queue.h"

// What the loop asks of the session; plain play, a recording and a replay each fill it in once.
struct Session {
    // The game runs (its window is open and the loop begins): a recording replaces its file from here on.
    void (*begins)();
    // The seed for srand: the live one (written down when recording), or the recorded one in a replay.
    unsigned int (*seed)(unsigned int liveSeed);
    // The tap on the game's clock: a recording writes each reading down, a replay answers it with the recorded one.
    ClockSample (*clockReading)(ClockSample reading);
    // Each selection pass's choice (-1 for none): a recording writes it down, a replay compares it.
    void (*pick)(int name);
    // A replay's next recorded input record due by the current turn; false when there is none.
    bool (*nextInput)(InputRecord& record);
    // Whether one input record goes on to the game's handlers: a replay admits only its own.
    bool (*admits)(const InputRecord& record);
    // One admitted input record, on its way to the handlers: a recording writes it down.
    void (*tapInput)(const InputRecord& record);
    // A replay's recorded time of the next turn, in milliseconds since the first recorded clock reading.
    bool (*nextTurnMs)(long long& recordedMs);
    // After a turn's recorded input: whether a replay's recording is over.
    bool (*recordingOver)();
    // The end of a replay's recording (there, or at its recorded Escape): what it did not replay and
    // a recording cut short, on standard error.
    void (*finish)();
    // The idle turn's beginning and end: the turn count, and the state check written or compared.
    void (*turnBegin)();
    void (*turnEnd)();
    // The status for an ending of the process (Escape, the window closed, a signal, a replay's end)
    // that would otherwise exit with plainStatus: a recording is finished first, and one whose writing
    // failed makes it 5; a replay that diverged makes it 3, one whose recording was cut short 4.
    int (*exitStatus)(int plainStatus);
};

// Opens the recording (record) or loads the replay (replay); both null for plain play. A file that
// cannot be written or read, or a bad recording, gets one line on standard error and exit status 2.
// atMaxSpeed: the replay waits for no recorded time, so it cuts no wait.
void startSession(const char* record, const char* replay, bool atMaxSpeed);

// The table that startSession chose; plain play's before it.
const Session& session();
