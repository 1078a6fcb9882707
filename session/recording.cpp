// recording - the session's streams go through a buffer to the file, flushed once a second and at exit.
#include "session/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/state_check.h"
#include "session/input_lines.h"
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

}  // namespace

// The readings also time the flushes.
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
    const RecordLine line = {linePick, writer.turn, 0, {name, 0, 0, 0}};
    writeText(formatRecordLine(line));
}

namespace {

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
    std::atexit(finishRecording);
    return true;
}

void recordSeed(unsigned int seed) {
    writeText(formatHeader(QUENDRA_VERSION, seed));
}

void recordInput(const InputRecord& record) {
    RecordLine line = lineOfInput(record, writer.turn);
    if (line.kind == lineWindow)  // a minimised window may report 0; the format holds sizes from 1
        for (int i = 0; i < 2; ++i)
            line.values[i] = line.values[i] < 1 ? 1 : line.values[i];
    writeText(formatRecordLine(line));
}

void recordTurnBegin() {
    ++writer.turn;
}

void recordTurnEnd() {
    RecordLine line = {lineCheck, writer.turn, static_cast<long long>(stateCheck()), {0, 0, 0, 0}};
    writeText(formatRecordLine(line));
}
