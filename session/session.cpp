// session - the one place where plain play, recording and replay differ: a table each.
#include "session/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/problems.h"
#include "session/recording.h"
#include "session/replay.h"
#include "session/session_state.h"

namespace {

void nothing() {}
void noPick(int) {}
void noInput(const InputRecord&) {}
bool never() {
    return false;
}
bool noRecordedInput(InputRecord&) {
    return false;
}
bool noRecordedTurn(long long&) {
    return false;
}
bool admitsAll(const InputRecord&) {
    return true;
}
unsigned int liveSeed(unsigned int seed) {
    return seed;
}
ClockSample liveReading(ClockSample reading) {
    return reading;
}
int plainStatus(int status) {
    return status;
}

unsigned int recordedSeed(unsigned int seed) {
    recordSeed(seed);
    return seed;
}
// The recording is closed before the status is chosen, since a failed close replaces whatever
// status plain play would give, even a non-zero one.
int recordingStatus(int status) {
    return closeRecording() ? status : recordingFailedStatus;
}

// The live seed is dropped, so the game's random draws repeat those of the recorded run.
unsigned int replayedSeed(unsigned int) {
    return replaySeed();
}
// Live keys and clicks carry another source and are turned away here, so they cannot disturb the
// recorded run.
bool admitsRecorded(const InputRecord& record) {
    return record.source == fromRecording;
}

// Entries are matched to Session's members by position; four share the type void (*)(), so
// swapping two of those still compiles.
const Session plainPlay = {nothing, liveSeed, liveReading, noPick, noRecordedInput, admitsAll, noInput,
                           noRecordedTurn, never, nothing, nothing, nothing, plainStatus};

const Session recordingPlay = {beginRecordingFile, recordedSeed, recordClockReading, recordPick, noRecordedInput,
                               admitsAll, recordInput, noRecordedTurn, never, nothing, recordTurnBegin,
                               recordTurnEnd, recordingStatus};

const Session replayPlay = {nothing, replayedSeed, replayClockReading, checkPick, nextRecordedInput,
                            admitsRecorded, noInput, nextRecordedTurnMs, replayOver, finishReplay, replayTurnBegin,
                            replayTurnEnd, replayExitStatus};

}  // namespace

// When both paths are given, record wins and replay is ignored.
void startSession(const char* record, const char* replay, bool atMaxSpeed) {
    if (record != nullptr) {
        if (!openRecording(record)) {
            reportProblem("cannot write the recording %s: %s", record, std::strerror(errno));
            std::exit(2);
        }
        sessionState.table = &recordingPlay;
    } else if (replay != nullptr) {
        loadReplay(replay, atMaxSpeed);
        sessionState.table = &replayPlay;
    }
}

// With neither path given the pointer stays null, which is how plain play is chosen.
const Session& session() {
    return sessionState.table != nullptr ? *sessionState.table : plainPlay;
}
