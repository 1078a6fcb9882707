// session - the one place where plain play, recording and replay differ.
#include "session/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/problems.h"
#include "session/recording.h"
#include "session/replay.h"
#include "session/session_state.h"

namespace {

SessionMode& mode = sessionState.mode;

}  // namespace

void startSession(const char* record, const char* replay, bool frameReport) {
    if (record != nullptr) {
        if (!openRecording(record)) {
            reportProblem("cannot write the recording %s: %s", record, std::strerror(errno));
            std::exit(2);
        }
        mode = recording;
    } else if (replay != nullptr) {
        loadReplay(replay, frameReport);
        mode = replaying;
    }
}

void sessionBegins() {
    if (mode == recording)
        beginRecordingFile();
}

unsigned int sessionSeed(unsigned int liveSeed) {
    if (mode == recording)
        recordSeed(liveSeed);
    return mode == replaying ? replaySeed() : liveSeed;
}

ClockSample sessionClockReading(ClockSample reading) {
    if (mode == recording)
        return recordClockReading(reading);
    return mode == replaying ? replayClockReading(reading) : reading;
}

void sessionPick(int name) {
    if (mode == recording)
        recordPick(name);
    else if (mode == replaying)
        checkPick(name);
}

bool nextSessionInput(InputRecord& record) {
    return mode == replaying && nextRecordedInput(record);
}

bool sessionAdmits(const InputRecord& record) {
    if (mode == replaying)
        return record.source == fromRecording;
    if (mode == recording)
        recordInput(record);
    return true;
}

bool sessionNextTurnMs(long long& recordedMs) {
    return mode == replaying && nextRecordedTurnMs(recordedMs);
}

bool sessionRecordingOver() {
    return mode == replaying && replayOver();
}

void finishSession() {
    if (mode == replaying)
        finishReplay();
}

void sessionTurnBegin() {
    if (mode == recording)
        recordTurnBegin();
    else if (mode == replaying)
        replayTurnBegin();
}

void sessionTurnEnd() {
    if (mode == recording)
        recordTurnEnd();
    else if (mode == replaying)
        replayTurnEnd();
}

int sessionExitStatus(int plainStatus) {
    if (mode == recording && !closeRecording())
        return recordingFailedStatus;
    return mode == replaying ? replayExitStatus(plainStatus) : plainStatus;
}

void noteSessionWork(SessionWork work, double seconds) {
    if (mode == replaying)
        noteReplayWork(work, seconds);
}
