// recording - the session's streams go through a buffer to the file, flushed once a second and at exit.
// A regular file is written only once the game runs, so that a start that fails (no display, no
// GLX) leaves it as it was; the lines of start-up wait in memory until then.
#include "session/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/problems.h"
#include "base/saturating.h"
#include "game/state_check.h"
#include "session/input_lines.h"
#include "session/recording_format.h"
#include "session/session_state.h"
#include "version.h"

namespace {

Writer& writer = sessionState.writer;

void reportWriteError(int error) {
    writer.failed = true;
    reportProblem("cannot write the recording %s: %s; the game goes on without it",
                 writer.path.c_str(), std::strerror(error));
}

void writeText(const std::string& text) {
    if (writer.file == nullptr || writer.failed)
        return;
    if (writer.holding) {
        writer.held += text;
        return;
    }
    errno = 0;
    if (std::fputs(text.c_str(), writer.file) < 0)
        reportWriteError(errno ? errno : EIO);
}

void flushRecording() {
    if (writer.file == nullptr || writer.failed || writer.holding)
        return;
    errno = 0;
    if (std::fflush(writer.file) != 0)
        reportWriteError(errno ? errno : EIO);
}

// A second or more from one reading to the next, or the clock gone back; exact at any reading.
bool timeToFlush(ClockSample last, ClockSample now) {
    if (now.seconds < last.seconds)
        return true;
    const unsigned long long seconds =
        static_cast<unsigned long long>(now.seconds) - static_cast<unsigned long long>(last.seconds);
    if (seconds == 0)
        return now.milliseconds < last.milliseconds;
    return seconds > 1 || now.milliseconds >= last.milliseconds;
}

}  // namespace

// The readings also time the flushes.
ClockSample recordClockReading(ClockSample reading) {
    RecordLine line = {lineClock, writer.turn, reading.seconds, {reading.milliseconds, 0, 0, 0}};
    writeText(formatRecordLine(line));
    if (timeToFlush(writer.lastFlush, reading)) {
        writer.lastFlush = reading;
        flushRecording();
    }
    return reading;
}

void recordPick(int name) {
    const RecordLine line = {linePick, writer.turn, 0, {name, 0, 0, 0}};
    writeText(formatRecordLine(line));
}

namespace {

void closeAtExit() {
    closeRecording();
}

// A FIFO that nobody reads yet: said once, then waited for (the open blocks until a reader comes).
int openFifo(const char* path) {
    const int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    if (errno == ENXIO)
        reportProblem("waiting for a reader of the FIFO %s", path);
    return open(path, O_WRONLY | O_CLOEXEC);
}

// Opened without truncating; `made` tells a file that this made.
int openForWriting(const char* path, bool& made) {
    made = false;
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
        made = fd >= 0;
        return fd;
    }
    struct stat status;
    if (stat(path, &status) == 0 && S_ISFIFO(status.st_mode))
        return openFifo(path);
    return open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);  // a link to no file yet makes it
}

}  // namespace

bool openRecording(const char* path) {
    const int fd = openForWriting(path, writer.made);
    if (fd < 0)
        return false;
    struct stat status;
    writer.holding = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    writer.file = fdopen(fd, "w");
    if (writer.file == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    writer.path = path;
    std::setvbuf(writer.file, writer.buffer, _IOFBF, sizeof writer.buffer);
    if (!writer.closedAtExit)
        writer.closedAtExit = std::atexit(closeAtExit) == 0;
    return true;
}

void beginRecordingFile() {
    if (writer.file == nullptr || !writer.holding)
        return;
    writer.holding = false;
    writer.made = false;
    if (ftruncate(fileno(writer.file), 0) != 0)
        reportWriteError(errno);
    writeText(writer.held);
    writer.held = std::string();
    flushRecording();
}

void recordSeed(unsigned int seed) {
    writeText(formatHeader(QUENDRA_VERSION, seed));
}

void recordInput(const InputRecord& record) {
    writeText(formatRecordLine(lineOfInput(record, writer.turn)));
}

void recordTurnBegin() {
    writer.turn = saturatedSum(writer.turn, 1);  // held at the format's last turn
}

void recordTurnEnd() {
    RecordLine line = {lineCheck, writer.turn, 0, {0, 0, 0, 0}, static_cast<long long>(stateCheck())};
    writeText(formatRecordLine(line));
}

bool closeRecording() {
    if (writer.file == nullptr)
        return !writer.failed;
    if (writer.holding) {  // the game never ran: the file stays as it was
        std::fclose(writer.file);
        writer.file = nullptr;
        if (writer.made)
            unlink(writer.path.c_str());
        return true;
    }
    writeText(formatEnd(writer.turn));
    flushRecording();
    errno = 0;
    if (std::fclose(writer.file) != 0 && !writer.failed)
        reportWriteError(errno ? errno : EIO);
    writer.file = nullptr;
    return !writer.failed;
}
