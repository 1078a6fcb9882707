// session - the one place where plain play, recording and replay differ.
#include "session/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session/recording.h"
#include "session/replay.h"

namespace {

enum SessionMode { playing, recording, replaying };

SessionMode mode = playing;

}  // namespace

void startSession(const char* record, const char* replay, double replaySpeed, bool replayHold) {
    if (record != nullptr) {
        if (!openRecording(record)) {
            std::fprintf(stderr, "quendra-burger: cannot write the recording %s: %s\n", record, std::strerror(errno));
            std::exit(2);
        }
        mode = recording;
    } else if (replay != nullptr) {
        loadReplay(replay, replaySpeed, replayHold);
        mode = replaying;
    }
}

bool sessionReplays() {
    return mode == replaying;
}

unsigned int sessionSeed(unsigned int liveSeed) {
    if (mode == recording)
        recordSeed(liveSeed);
    return mode == replaying ? replaySeed() : liveSeed;
}

void queueSessionInput() {
    if (mode == replaying)
        queueRecordedInput();
}

bool sessionAdmits(const InputRecord& record) {
    if (mode == replaying)
        return replayAdmits(record);
    if (mode == recording)
        recordInput(record);
    return true;
}

bool sessionTurnMayBegin() {
    return mode != replaying || replayTurnMayBegin();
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
    return mode == replaying ? replayExitStatus(plainStatus) : plainStatus;
}

void noteSessionWork(SessionWork work, double seconds) {
    if (mode == replaying)
        noteReplayWork(static_cast<ReplayWork>(work), seconds);
}
