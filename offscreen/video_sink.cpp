// video_sink - a video encoded by the ffmpeg program: started without a shell, fed raw rgb24 frames
// on a pipe, writing OUT.part, which is renamed to OUT when ffmpeg ends well.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "offscreen/frame_sink.h"
#include "offscreen/offscreen_state.h"

extern char** environ;

namespace {

// Each ending, the muxer ffmpeg is told (OUT.part has no ending it knows) and the encoder's
// settings. H.264 and VP9 are chosen for speed on many cores: a 1920 x 1080 video at 30 frames a
// second encodes faster than it plays (bench/export_benchmark.cpp). 4:2:0 needs even sides, so
// an odd side gets one black column or row.
struct VideoFormat {
    const char* ending;
    const char* muxer;
    std::vector<const char*> settings;
};

const char evenSides[] = "pad=ceil(iw/2)*2:ceil(ih/2)*2";

const VideoFormat videoFormats[] = {
    {".mp4", "mp4", {"-vf", evenSides, "-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p",
                     "-movflags", "+faststart"}},
    {".webm", "webm", {"-vf", evenSides, "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                       "-row-mt", "1", "-tile-columns", "2", "-threads", "8", "-b:v", "0", "-crf", "34",
                       "-pix_fmt", "yuv420p"}},
    {".mkv", "matroska", {"-vf", evenSides, "-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p"}},
    // A palette of each frame's own colours, made frame by frame so that nothing waits for the end.
    {".gif", "gif", {"-filter_complex", "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1"}},
};

const VideoFormat* formatOf(const char* out) {
    const size_t length = std::strlen(out);
    for (const VideoFormat& format : videoFormats) {
        const size_t ending = std::strlen(format.ending);
        if (length > ending && std::strcmp(out + length - ending, format.ending) == 0)
            return &format;
    }
    return nullptr;
}

// ffmpeg's standard error is kept in memory; its last line says why it failed. A generic closing
// line ("Conversion failed!") gives way to the one before it, which names the cause.
std::string lastEncoderLine() {
    const ExportRun& run = offscreenState.run;
    struct stat status;
    if (run.encoderErrors < 0 || fstat(run.encoderErrors, &status) != 0)
        return "";
    const off_t keep = 16384;
    const off_t from = status.st_size > keep ? status.st_size - keep : 0;
    std::string text(static_cast<size_t>(status.st_size - from), '\0');
    const ssize_t got = pread(run.encoderErrors, &text[0], text.size(), from);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (lines.size() > 1 && lines.back() == "Conversion failed!")
        lines.pop_back();
    return lines.empty() ? "" : lines.back();
}

// Waits for ffmpeg to end; its status as waitpid gives it, or -1.
int reapEncoder() {
    ExportRun& run = offscreenState.run;
    int status = -1;
    const pid_t encoder = run.encoder;
    if (encoder > 0) {
        while (waitpid(encoder, &status, 0) < 0 && errno == EINTR) {
        }
        run.encoder = -1;
    }
    return status;
}

void closePipe() {
    ExportRun& run = offscreenState.run;
    const int fd = run.pipeToEncoder;
    run.pipeToEncoder = -1;
    if (fd >= 0)
        close(fd);
}

// After ffmpeg has ended other than well: why, from its status and its last line.
bool failEncoder(int status) {
    const std::string line = lastEncoderLine();
    if (WIFSIGNALED(status))
        return failExport("ffmpeg was ended by signal %d (%s)%s%s", WTERMSIG(status), strsignal(WTERMSIG(status)),
                          line.empty() ? "" : ": ", line.c_str());
    if (!line.empty())
        return failExport("ffmpeg: %s", line.c_str());
    return failExport("ffmpeg ended with status %d", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

std::vector<std::string> encoderArguments(const VideoFormat& format, int width, int height, int fps) {
    const ExportRun& run = offscreenState.run;
    std::vector<std::string> arguments = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error",
                                          "-f", "rawvideo", "-pix_fmt", "rgb24",
                                          "-video_size", std::to_string(width) + "x" + std::to_string(height),
                                          "-framerate", std::to_string(fps), "-i", "pipe:0"};
    arguments.insert(arguments.end(), format.settings.begin(), format.settings.end());
    arguments.insert(arguments.end(), {"-f", format.muxer, "-y", run.part});
    return arguments;
}

// ffmpeg in a process group of its own, so that a Ctrl-C at the terminal reaches the game, which
// removes the partial video, and not the encoder behind its back; signals as a fresh program has them.
bool spawnEncoder(const std::vector<std::string>& arguments, int pipeOut) {
    ExportRun& run = offscreenState.run;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeOut, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, run.encoderErrors, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signalNumber : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
        sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    // An ending signal waits until the encoder's pid is kept, so that abandonExport can stop it: one
    // handled in between would leave an encoder that makes OUT.part again behind the removal.
    sigset_t held;
    pthread_sigmask(SIG_BLOCK, &defaults, &held);
    pid_t encoder = -1;
    const int error = posix_spawn(&encoder, run.encoderPath, &files, &attributes, argv.data(), environ);
    if (error == 0)
        run.encoder = encoder;
    pthread_sigmask(SIG_SETMASK, &held, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0)
        return failExport("cannot start %s: %s", run.encoderPath, std::strerror(error));
    return true;
}

bool openVideo(int width, int height, int fps) {
    ExportRun& run = offscreenState.run;
    if (!namePartialOutput(".part"))
        return false;
    // Made here, before ffmpeg starts, so an unwritable folder is named as such.
    const int made = open(run.part, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (made < 0) {
        const int error = errno;
        run.partNamed = 0;
        return failExport("cannot write '%s': %s", run.part, std::strerror(error));
    }
    close(made);
    run.encoderErrors = memfd_create("ffmpeg-errors", MFD_CLOEXEC);
    int ends[2];
    if (run.encoderErrors < 0 || pipe2(ends, O_CLOEXEC) != 0)
        return failExport("cannot start ffmpeg: %s", std::strerror(errno));
    run.pipeToEncoder = ends[1];
    const bool started = spawnEncoder(encoderArguments(*formatOf(run.out), width, height, fps), ends[0]);
    close(ends[0]);
    return started;
}

// Writes all of it; false when ffmpeg has gone. SIGPIPE is held back meanwhile and a SIGPIPE that
// the write raised taken away, so a process that does not ignore it (the game does) lives on.
bool writeToEncoder(const unsigned char* bytes, size_t left) {
    ExportRun& run = offscreenState.run;
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    bool whole = true;
    while (left > 0) {
        const ssize_t written = ::write(run.pipeToEncoder, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const timespec now = {0, 0};
            if (errno == EPIPE)
                while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
                }
            whole = false;
            break;
        }
        bytes += written;
        left -= static_cast<size_t>(written);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return whole;
}

bool writeVideoFrame(const unsigned char* rgb) {
    ExportRun& run = offscreenState.run;
    if (!writeToEncoder(rgb, 3 * static_cast<size_t>(run.width) * static_cast<size_t>(run.height))) {
        closePipe();  // ffmpeg went away: why, from ffmpeg
        return failEncoder(reapEncoder());
    }
    ++run.framesWritten;
    return true;
}

bool finishVideo() {
    ExportRun& run = offscreenState.run;
    closePipe();
    const int status = reapEncoder();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failEncoder(status);
    // ffmpeg may end with 0 over a video its muxer could not write whole (its Matroska muxer
    // does on a full disk), so a line on its quiet standard error, a failed sync or a disk left
    // without room fail the export too.
    const std::string line = lastEncoderLine();
    if (!line.empty())
        return failExport("ffmpeg: %s", line.c_str());
    const int written = open(run.part, O_RDONLY | O_CLOEXEC);
    if (written < 0 || fsync(written) != 0) {
        const int error = errno;
        if (written >= 0)
            close(written);
        return failExport("cannot write '%s': %s", run.part, std::strerror(error));
    }
    struct statvfs disk;
    const bool full = fstatvfs(written, &disk) == 0 && (geteuid() == 0 ? disk.f_bfree : disk.f_bavail) == 0;
    close(written);
    if (full)
        return failExport("cannot write '%s': %s (the disk is full)", run.part, std::strerror(ENOSPC));
    struct stat made;
    run.bytesWritten = stat(run.part, &made) == 0 ? static_cast<std::uint64_t>(made.st_size) : 0;
    if (rename(run.part, run.out) != 0)
        return failExport("cannot put the video in place: %s", std::strerror(errno));
    run.partNamed = 0;
    close(run.encoderErrors);
    run.encoderErrors = -1;
    return true;
}

void abandonVideo() {
    ExportRun& run = offscreenState.run;
    const pid_t encoder = run.encoder;
    if (encoder > 0) {
        kill(encoder, SIGKILL);
        while (waitpid(encoder, nullptr, 0) < 0 && errno == EINTR) {
        }
        run.encoder = -1;
    }
    const int fd = run.pipeToEncoder;
    run.pipeToEncoder = -1;
    if (fd >= 0)
        close(fd);
    if (run.partNamed)
        unlink(run.part);
    run.partNamed = 0;
    if (run.encoderErrors >= 0)
        close(run.encoderErrors);
    run.encoderErrors = -1;
}

// One directory of PATH joined to the name, if it is an executable file there.
bool executableIn(const std::string& folder, char* path, size_t room) {
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/ffmpeg";
    struct stat status;
    if (candidate.size() >= room || stat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        access(candidate.c_str(), X_OK) != 0)
        return false;
    std::memcpy(path, candidate.c_str(), candidate.size() + 1);
    return true;
}

}  // namespace

const FrameSink videoSink = {openVideo, writeVideoFrame, finishVideo, abandonVideo};

const char videoEndings[] = ".mp4 (H.264), .webm (VP9), .mkv (H.264 in Matroska) or .gif";

bool isVideoName(const char* out) {
    return formatOf(out) != nullptr;
}

bool findVideoEncoder() {
    ExportRun& run = offscreenState.run;
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        if (executableIn(folders.substr(start, end - start), run.encoderPath, sizeof run.encoderPath))
            return true;
        start = end + 1;
    }
    return false;
}
