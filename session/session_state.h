// session_state - the one record of session/'s own state: the table chosen, the recorder and the player.
#pragma once

#include <deque>
#include <string>

#include "session/recording_format.h"
#include "session/session.h"

// The recorder (recording.cpp): the session's streams go through `pending` to the file.
struct Writer {
    int fd = -1;                  // the file, or -1 while one that was not there waits to be made
    std::string path;
    bool opened = false;          // openRecording succeeded
    bool running = false;         // the game runs: lines go to the file; until then they wait in `pending`
    bool regular = false;         // a regular file, written whole at each flush; else a FIFO or device
    std::string pending;          // lines not yet written
    bool failed = false;          // a write failed: reported once, nothing more is written
    ClockSample lastFlush = {0, 0};  // clock reading of the last flush
    bool closedAtExit = false;    // the close is registered with atexit, once
    int turn = 0;                 // idle turns begun
};

// The player (replay.cpp): the recording as read, and how far the replay has come.
struct Player {
    std::string path;
    Recording recording;
    std::deque<RecordLine> clocks, events, picks, checks;  // blocks, not one array: no copy as they grow
    size_t nextClock = 0, nextEvent = 0, nextPick = 0, nextCheck = 0;
    int turn = 0;                  // idle turns begun
    bool finished = false;
    bool diverged = false;
    bool cutShort = false;         // no end line: played to the last complete turn
    int cutLine = 0;               // the number of a last line cut in the middle (left out), 0 when none
    size_t pacedReading = 0;       // the clock reading the replay's pace has reached: the first, then each turn's first
    long long pacedMs = 0;         // its time as the replay waits it, each wait held to at most a second
    bool gapCut = false;           // a longer wait was cut (said once)
    bool atMaxSpeed = false;       // --replay-speed max: nothing is waited, so nothing is cut; loadReplay
};

struct SessionState {
    const Session* table = nullptr;  // the operations of recording or replay, set once by startSession; null in plain play
    Writer writer;                   // written by recording.cpp alone
    Player player;                   // written by replay.cpp alone
};

extern SessionState sessionState;
