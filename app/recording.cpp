// recording - the session's streams go through a buffer to the file, flushed once a second and at exit.
#include "app/recording.h"

#include <GL/glut.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/frame_clock.h"
#include "app/recording_format.h"
#include "app/startup.h"
#include "game/game_state.h"
#include "input/handlers.h"
#include "input/picking.h"

#ifndef QUENDRA_VERSION
#error "QUENDRA_VERSION must give the game's version"
#endif

namespace {

const long long flushIntervalMs = 1000;

struct Writer {
    FILE* file = nullptr;
    std::string path;
    bool failed = false;         // a write failed: reported once, nothing more is written
    long long lastFlushMs = 0;   // wall-clock reading of the last flush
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

// Every wall-clock reading is written as it is handed to the game; the readings also time the flushes.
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

// At exit (Escape, the window closed, or main's end): the end line and the last flush.
void finishRecording() {
    writeText(formatEnd(writer.turn));
    flushRecording();
    if (writer.file != nullptr && std::fclose(writer.file) != 0 && !writer.failed)
        reportWriteError(errno ? errno : EIO);
    writer.file = nullptr;
}

void recordPassiveMotion(int x, int y) {
    writeLine(linePassive, x, y);
    handlePassiveMotion(x, y);
}

// The key handler registers the game's passive handler when mouse look goes on; put this one in its place.
void followMouseLook() {
    if (game.mouseLook)
        glutPassiveMotionFunc(recordPassiveMotion);
}

void recordIdle() {
    ++writer.turn;
    handleIdle();
}

void recordKeyDown(unsigned char key, int x, int y) {
    writeLine(lineKeyDown, key, x, y);
    handleKeyDown(key, x, y);
    followMouseLook();
}

void recordKeyUp(unsigned char key, int x, int y) {
    writeLine(lineKeyUp, key, x, y);
    handleKeyUp(key, x, y);
}

void recordMouseButton(int button, int state, int x, int y) {
    writeLine(lineButton, button, state, x, y);
    handleMouseButton(button, state, x, y);
}

void recordMouseDrag(int x, int y) {
    writeLine(lineMotion, x, y);
    handleMouseDrag(x, y);
}

void recordPick(int hitCount, const unsigned int* buffer) {
    int name = -1;
    if (!nearestHitName(hitCount, buffer, name))
        name = -1;
    RecordLine line = {linePick, writer.turn, 0, {name, 0, 0, 0}};
    writeText(formatRecordLine(line));
}

}  // namespace

bool openRecording(const char* path) {
    writer.file = std::fopen(path, "w");
    if (writer.file == nullptr)
        return false;
    writer.path = path;
    std::setvbuf(writer.file, writer.buffer, _IOFBF, sizeof writer.buffer);
    wallClockHook = recordClockReading;
    selectionPassHook = recordPick;
    std::atexit(finishRecording);
    return true;
}

void recordSeed(unsigned int seed) {
    writeText(formatHeader(QUENDRA_VERSION, seed));
}

void registerRecordingHandlers() {
    glutIdleFunc(recordIdle);
    glutKeyboardFunc(recordKeyDown);
    glutKeyboardUpFunc(recordKeyUp);
    glutMouseFunc(recordMouseButton);
    glutMotionFunc(recordMouseDrag);
}
