// session - plain play, recording or replay as one table of operations chosen at start: a source
// and a tap of the loop's input records and clock readings.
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
    // The end of a replay's recording (or its recorded Escape): what it did not replay, on standard error.
    void (*finish)();
    // The idle turn's beginning and end: the turn count, and the state check written or compared.
    void (*turnBegin)();
    void (*turnEnd)();
    // The exit status for any ending that plain play would end with plainStatus: a recording is
    // finished first (5 when a write failed); a replay that diverged gives 3, a cut-short one 4.
    int (*exitStatus)(int plainStatus);
};

// Opens the recording or loads the replay (both null: plain play); a bad file gets one line on
// standard error and exit status 2. atMaxSpeed: the replay waits for no recorded time.
void startSession(const char* record, const char* replay, bool atMaxSpeed);

// The table that startSession chose; plain play's before it.
const Session& session();
