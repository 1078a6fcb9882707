// recording - the session's lines through the game's own buffer to the file, flushed once a second
// and at exit, and held in memory until the game runs, so a failed start leaves the file as it was
// (docs/recording-format.md); a FIFO or a device is written without waiting.
#include "session/recording.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/monotonic_clock.h"
#include "base/problems.h"
#include "base/saturating.h"
#include "game/state_check.h"
#include "session/input_lines.h"
#include "session/recording_format.h"
#include "session/session_state.h"
#include "version.h"

namespace {

Writer& writer = sessionState.writer;

// A regular file is written once this much waits; a FIFO's untaken lines may grow to the limit
// (hours of play) before the recording is given up.
const size_t flushSize = 1 << 16;
const size_t untakenLimit = 16u << 20;
// At the end, a reader that takes nothing for this long is not waited for any more.
const int stalledReaderMs = 5000;

void fail() {
    writer.failed = true;
    writer.pending = std::string();
}

void reportWriteError(int error) {
    fail();
    reportProblem("cannot write the recording %s: %s; the game goes on without it",
                 writer.path.c_str(), std::strerror(error));
}

// Writes what the file takes: a regular file all of it, a FIFO or a device what it takes now.
void writePending() {
    size_t written = 0;
    while (written < writer.pending.size()) {
        const ssize_t n = write(writer.fd, writer.pending.data() + written, writer.pending.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            reportWriteError(n < 0 ? errno : EIO);
            return;
        }
    }
    writer.pending.erase(0, written);
}

void flushRecording() {
    if (writer.running && !writer.failed)
        writePending();
    if (!writer.failed && writer.pending.size() > untakenLimit) {
        fail();
        reportProblem("cannot write the recording %s: its reader has stopped taking it (%zu MiB wait); "
                      "the game goes on without it", writer.path.c_str(), untakenLimit >> 20);
    }
}

void writeText(const std::string& text) {
    if (!writer.opened || writer.failed)
        return;
    writer.pending += text;
    if (writer.pending.size() >= flushSize)
        flushRecording();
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
    if (fd >= 0 || errno != ENXIO)
        return fd;
    reportProblem("waiting for a reader of the FIFO %s", path);
    return open(path, O_WRONLY | O_CLOEXEC);
}

// The folder part of a path with its slash ("" for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name that creating path makes: path itself, or the end of the chain of links it starts.
bool nameToMake(const std::string& path, std::string& name) {
    name = path;
    for (int links = 0; links < 40; ++links) {
        struct stat status;
        if (lstat(name.c_str(), &status) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(status.st_mode)) {
            errno = EEXIST;  // made by someone else since it was looked for
            return false;
        }
        char target[4096];
        const ssize_t length = readlink(name.c_str(), target, sizeof target);
        if (length < 0 || length == static_cast<ssize_t>(sizeof target)) {
            if (length >= 0)
                errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(target, static_cast<size_t>(length));
        name = next[0] == '/' ? next : folderOf(name) + next;
    }
    errno = ELOOP;
    return false;
}

// Whether the open that makes a missing file at path would succeed; errno says why not.
bool canMake(const std::string& path) {
    std::string name;
    if (!nameToMake(path, name))
        return false;
    if (name.back() == '/') {
        errno = EISDIR;
        return false;
    }
    std::string folder = folderOf(name);
    if (folder.empty())
        folder = ".";
    struct stat status;
    if (stat(folder.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A file that is there is opened now, without truncating; a FIFO without waiting in its writes.
int openThere(const char* path, const struct stat& status) {
    if (S_ISFIFO(status.st_mode))
        return openFifo(path);
    return open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

void takeFile(int fd) {
    struct stat status;
    writer.regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    fcntl(fd, F_SETFL, writer.regular ? fcntl(fd, F_GETFL) & ~O_NONBLOCK : fcntl(fd, F_GETFL) | O_NONBLOCK);
    writer.fd = fd;
}

}  // namespace

bool openRecording(const char* path) {
    struct stat status;
    if (stat(path, &status) == 0) {
        const int fd = openThere(path, status);
        if (fd < 0)
            return false;
        takeFile(fd);
    } else if (errno != ENOENT || !canMake(path)) {
        return false;
    }
    writer.path = path;
    writer.opened = true;
    if (!writer.closedAtExit)
        writer.closedAtExit = std::atexit(closeAtExit) == 0;
    return true;
}

void beginRecordingFile() {
    if (!writer.opened || writer.running)
        return;
    writer.running = true;
    if (writer.fd < 0) {
        const int fd = open(writer.path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            reportWriteError(errno);
            return;
        }
        takeFile(fd);
    }
    if (writer.regular && ftruncate(writer.fd, 0) != 0)
        reportWriteError(errno);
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

namespace {

// The end of a FIFO's or device's recording: waited for while its reader takes it, given up after
// stalledReaderMs without a byte taken, or at a signal.
void writeToTheEnd() {
    long long lastTakenNs = monotonicNs();
    while (!writer.failed && !writer.pending.empty()) {
        const size_t before = writer.pending.size();
        writePending();
        if (writer.failed || writer.pending.empty())
            return;
        if (writer.pending.size() < before)
            lastTakenNs = monotonicNs();
        const long long waited = (monotonicNs() - lastTakenNs) / 1000000;
        pollfd ready = {writer.fd, POLLOUT, 0};
        const bool signalled = waited < stalledReaderMs &&
                               poll(&ready, 1, stalledReaderMs - static_cast<int>(waited)) < 0 && errno == EINTR;
        if (waited >= stalledReaderMs || signalled) {
            fail();
            reportProblem("cannot finish the recording %s: its reader has stopped taking it", writer.path.c_str());
        }
    }
}

}  // namespace

bool closeRecording() {
    if (!writer.opened)
        return !writer.failed;
    writer.opened = false;
    if (writer.running && !writer.failed) {
        writer.pending += formatEnd(writer.turn);
        if (writer.regular)
            writePending();
        else
            writeToTheEnd();
    }
    // Never run: the file as it was, and a FIFO's reader given nothing.
    if (writer.fd >= 0 && close(writer.fd) != 0 && writer.running && !writer.failed)
        reportWriteError(errno);
    writer.fd = -1;
    writer.pending = std::string();
    return !writer.failed;
}
