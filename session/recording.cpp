// recording - the session's streams go through a buffer to the file, flushed once a second and at exit.
#include "session/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/clock.h"
#include "game/state_check.h"
#include "input/picking.h"
#include "session/recording_format.h"
#include "version.h"

namespace {

const long long flushIntervalMs = 1000;

struct Writer {
    FILE* file = nullptr;
    std::string path;
    bool failed = false;         // a write failed: reported once, nothing more is written
    long long lastFlushMs = 0;   // clock reading of the last flush
    int turn = 0;                // idle turns begun
    char buffer[1 << 16];
};

Writer writer;

void reportWriteError(int error) {
    writer.failed = true;
    std::fprintf(stderr, "quendra-burger: cannot write the recording %s: %s; the game goes on without it\n",
                 writer.path.c_str(), std::strerror(error));
}

void writeText(const std::string& text) {
    if (writer.file == nullptr || writer.failed)
        return;
    errno = 0;
    if (std::fputs(text.c_str(), writer.file) < 0)
        reportWriteError(errno ? errno : EIO);
}

void flushRecording() {
    if (writer.file == nullptr || writer.failed)
        return;
    errno = 0;
    if (std::fflush(writer.file) != 0)
        reportWriteError(errno ? errno : EIO);
}

void writeLine(RecordKind kind, int a, int b, int c = 0, int d = 0) {
    RecordLine line = {kind, writer.turn, 0, {a, b, c, d}};
    writeText(formatRecordLine(line));
}

// Every clock reading is written as it is handed to the game; the readings also time the flushes.
ClockSample recordClockReading(ClockSample reading) {
    RecordLine line = {lineClock, writer.turn, reading.seconds, {reading.milliseconds, 0, 0, 0}};
    writeText(formatRecordLine(line));
    const long long nowMs = reading.seconds * 1000 + reading.milliseconds;
    if (nowMs - writer.lastFlushMs >= flushIntervalMs || nowMs < writer.lastFlushMs) {
        writer.lastFlushMs = nowMs;
        flushRecording();
    }
    return reading;
}

void recordPick(int name) {
    writeLine(linePick, name, 0);
}

// At exit (Escape, an ending signal, the window closed, or main's end): the end line and the last flush.
void finishRecording() {
    writeText(formatEnd(writer.turn));
    flushRecording();
    if (writer.file != nullptr && std::fclose(writer.file) != 0 && !writer.failed)
        reportWriteError(errno ? errno : EIO);
    writer.file = nullptr;
}

}  // namespace

bool openRecording(const char* path) {
    writer.file = std::fopen(path, "w");
    if (writer.file == nullptr)
        return false;
    writer.path = path;
    std::setvbuf(writer.file, writer.buffer, _IOFBF, sizeof writer.buffer);
    clockReadingFilter = recordClockReading;
    pickListener = recordPick;
    std::atexit(finishRecording);
    return true;
}

void recordSeed(unsigned int seed) {
    writeText(formatHeader(QUENDRA_VERSION, seed));
}

void recordInput(const InputRecord& record) {
    const int* v = record.values;
    switch (record.kind) {
    case inputKeyDown:
        writeLine(lineKeyDown, v[0], v[1], v[2]);
        break;
    case inputKeyUp:
        writeLine(lineKeyUp, v[0], v[1], v[2]);
        break;
    case inputButton:
        writeLine(lineButton, v[0], v[1], v[2], v[3]);
        break;
    case inputDrag:
        writeLine(lineMotion, v[0], v[1]);
        break;
    case inputPassive:
        writeLine(linePassive, v[0], v[1]);
        break;
    case inputReshape:  // a minimised window may report 0; the format holds sizes from 1
        writeLine(lineWindow, v[0] < 1 ? 1 : v[0], v[1] < 1 ? 1 : v[1]);
        break;
    }
}

void recordTurnBegin() {
    ++writer.turn;
}

void recordTurnEnd() {
    RecordLine line = {lineCheck, writer.turn, static_cast<long long>(stateCheck()), {0, 0, 0, 0}};
    writeText(formatRecordLine(line));
}
