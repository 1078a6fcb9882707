// frame_sink - choosing the sink by OUT's name, and the steps every export takes through it.
#include "offscreen/frame_sink.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/problems.h"
#include "offscreen/export_progress.h"
#include "offscreen/offscreen_state.h"

namespace {

// Sends an export's steps to the picture or video sink through a table of functions picked by
// offscreenState.run.kind. chooseExport comes first: it clears the run, checks the name and sets
// the kind. openExport, writeExportFrame and finishExport then call the chosen sink and keep the
// progress display in step. With the kind at exportNothing there is no sink, so those steps return
// false and abandonExport removes nothing. Failures go through failExport, which reports, then
// abandons.
const FrameSink* chosenSink() {
    switch (offscreenState.run.kind) {
    case exportPictures: return &pictureSink;
    case exportVideo: return &videoSink;
    default: return nullptr;
    }
}

int refuseName(const char* out, const char* why) {
    reportProblem("cannot export to '%s': %s; an export takes a name ending in %s, or a folder for "
                  "numbered PNG pictures (new, or existing and empty)", out, why, videoEndings);
    return 2;
}

// A folder that cannot be opened counts as not empty, so it is refused too.
bool isEmptyFolder(const char* path) {
    DIR* folder = opendir(path);
    if (folder == nullptr)
        return false;
    bool empty = true;
    while (const dirent* entry = readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            empty = false;
    closedir(folder);
    return empty;
}

// A name for a folder that is not there yet: one ending in '/', or whose last part has no dot.
bool namesNewFolder(const char* out) {
    const size_t length = std::strlen(out);
    if (length > 0 && out[length - 1] == '/')
        return true;
    // Only the last part is searched for a dot: "v1.2/shots" names a new folder, "clip.xyz" does
    // not.
    const char* last = std::strrchr(out, '/');
    return std::strchr(last ? last + 1 : out, '.') == nullptr;
}

// Only decides and sets the kind; no folder is made here.
int choosePictures(const char* out) {
    struct stat status;
    if (stat(out, &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            return refuseName(out, "it is there and is not a folder");
        if (!isEmptyFolder(out))
            return refuseName(out, "it is a folder that is not empty");
    } else if (errno != ENOENT || !namesNewFolder(out)) {
        return refuseName(out, errno == ENOENT ? "the ending is not one the export knows" : std::strerror(errno));
    }
    offscreenState.run.kind = exportPictures;
    return 0;
}

}  // namespace

int chooseExport(const char* out) {
    ExportRun& run = offscreenState.run;
    // Leaves the kind at exportNothing, so after a refusal the later steps find no sink.
    run = ExportRun{};
    const size_t length = std::strlen(out);
    if (length == 0)
        return refuseName(out, "the name is empty");
    // Keeps room for a suffix: with 4128 bytes in run.out, the longest name taken has 4111
    // characters.
    if (length + 16 >= sizeof run.out)
        return refuseName(out, "the name is too long");
    std::memcpy(run.out, out, length + 1);
    // Makes "shots//" into "shots", so that a suffix added later names something beside the
    // folder, not inside it. A lone "/" stays. The checks below still read the name as given,
    // where the last slash marks a folder.
    for (size_t kept = length; kept > 1 && run.out[kept - 1] == '/'; --kept)
        run.out[kept - 1] = '\0';
    if (!isVideoName(out))
        return choosePictures(out);
    if (!findVideoEncoder()) {
        reportProblem("cannot export to '%s': the program ffmpeg is not on PATH (Debian package ffmpeg)", out);
        run.kind = exportNothing;
        return 2;
    }
    run.kind = exportVideo;
    return 0;
}

bool openExport(int width, int height, int fps, long framesDue) {
    const FrameSink* sink = chosenSink();
    if (sink == nullptr)
        return false;
    ExportRun& run = offscreenState.run;
    run.width = width;
    run.height = height;
    run.fps = fps;
    // Started before the sink opens, so the time reported includes the opening.
    startExportProgress(framesDue);
    return sink->open(width, height, fps);
}

bool writeExportFrame(const unsigned char* rgb) {
    const FrameSink* sink = chosenSink();
    if (sink == nullptr || !sink->write(rgb))
        return false;
    // The count is read from the run after the write; nothing here raises it, that is the sink's
    // part.
    noteExportProgress(offscreenState.run.framesWritten);
    return true;
}

bool finishExport() {
    const FrameSink* sink = chosenSink();
    if (sink == nullptr || !sink->finish())
        return false;
    const ExportRun& run = offscreenState.run;
    endExportProgress(run.out, run.framesWritten, run.width, run.height, run.bytesWritten);
    // Cleared only after success; from here abandonExport finds no sink and leaves the finished
    // output alone.
    offscreenState.run.kind = exportNothing;
    return true;
}

bool namePartialOutput(const char* suffix) {
    ExportRun& run = offscreenState.run;
    char name[exportPathRoom];
    // snprintf returns the length the whole name needs, so a result of the buffer's size or more
    // means it was cut. Building it in a local buffer keeps a cut name out of run.part.
    if (std::snprintf(name, sizeof name, "%s%s", run.out, suffix) >= static_cast<int>(sizeof name))
        return failExport("the name is too long");
    std::memcpy(run.part, name, sizeof name);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the name stored before the flag, as a handler sees them
    run.partNamed = 1;
    return true;
}

void abandonExport() {
    // Fetched before the kind is cleared, as chosenSink would return null afterwards.
    const FrameSink* sink = chosenSink();
    offscreenState.run.kind = exportNothing;  // first, so a signal during the removal does not start it again
    if (sink != nullptr)
        sink->abandon();
}

bool failExport(const char* format, ...) {
    char line[1024];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Ends an open bar's line before the message, which would otherwise run on from it.
    breakExportProgress();
    reportProblem("export to '%s' failed: %s", offscreenState.run.out, line);
    abandonExport();
    return false;
}
