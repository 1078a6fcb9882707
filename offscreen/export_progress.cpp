// export_progress - the bar and the closing line, written on standard error.
#include "offscreen/export_progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/monotonic_clock.h"
#include "base/problems.h"
#include "offscreen/offscreen_state.h"

namespace {

// Keeps the user told how far an export has come, with all its state in offscreenState.progress.
// startExportProgress must run first: it clears that state, tests for a terminal and takes the
// start time. noteExportProgress then redraws through drawBar when enough time has passed, and
// endExportProgress forces a last drawing or prints a summary. A drawnSeconds of zero or more
// means a bar's line is open, which breakExportProgress closes.
const int barCells = 20;  // the longest line, 18001 of 18001 frames, fits in 80 columns
const double barInterval = 0.1;  // seconds: at most ten redraws a second

double monotonicSeconds() {
    const timespec now = monotonicNow();
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Minutes and seconds, or hours too for a long one.
std::string clockText(double seconds) {
    // Rounds to the nearest second, so 59.6 becomes 60 and reads "1:00"; zero and below read
    // "0:00".
    const long whole = seconds > 0 ? static_cast<long>(seconds + 0.5) : 0;
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void drawBar(long done, double now) {
    ExportProgress& p = offscreenState.progress;
    // At least 1, since it divides below; the text still prints the real framesDue.
    const long due = p.framesDue > 0 ? p.framesDue : 1;
    // Capped so that filled never passes barCells, which would make the count of dashes negative.
    const long shown = done < due ? done : due;
    const int filled = static_cast<int>(barCells * shown / due);
    const double elapsed = now - p.startSeconds;
    // Assumes the coming frames take as long as the past ones: 50 of 200 after 10 s gives 10 * 150
    // / 50 = 30 s.
    const std::string left = done > 0 ? clockText(elapsed * static_cast<double>(due - shown) / done) : "?";
    std::string line = std::string("\r") + programName + ": [" + std::string(filled, '#') +
                       std::string(barCells - filled, '-') + "] ";
    char figures[96];
    std::snprintf(figures, sizeof figures, "%3ld%%  %ld/%ld frames  %s left", 100 * shown / due, done,
                  p.framesDue, left.c_str());
    line += figures;
    const int length = static_cast<int>(line.size());
    // A carriage return erases nothing, so a line of 58 after one of 60 needs two blanks.
    if (length < p.barLength)
        line += std::string(p.barLength - length, ' ');
    p.barLength = length;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    p.drawnSeconds = now;
}

std::string sizeText(std::uint64_t bytes) {
    char text[32];
    if (bytes >= 1000000)
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    else if (bytes >= 1000)
        std::snprintf(text, sizeof text, "%.1f kB", bytes / 1e3);
    else
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    return text;
}

}  // namespace

void startExportProgress(long framesDue) {
    ExportProgress& p = offscreenState.progress;
    // Also sets drawnSeconds to -1, so the first frame noted draws at once.
    p = ExportProgress{};
    p.bar = isatty(STDERR_FILENO) == 1;
    p.framesDue = framesDue;
    p.startSeconds = monotonicSeconds();
}

void noteExportProgress(long framesDone) {
    ExportProgress& p = offscreenState.progress;
    if (!p.bar)
        return;
    const double now = monotonicSeconds();
    if (p.drawnSeconds < 0 || now - p.drawnSeconds >= barInterval)
        drawBar(framesDone, now);
}

void endExportProgress(const char* out, long frames, int width, int height, std::uint64_t bytes) {
    ExportProgress& p = offscreenState.progress;
    const double now = monotonicSeconds();
    if (p.bar) {
        // Skips the interval test, so the final count shows however recent the last bar is.
        drawBar(frames, now);
        breakExportProgress();
        return;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", now - p.startSeconds);
    reportProblem("exported %ld frames of %dx%d to '%s': %s in %s", frames, width, height, out,
                  sizeText(bytes).c_str(), seconds);
}

void breakExportProgress() {
    ExportProgress& p = offscreenState.progress;
    if (p.bar && p.drawnSeconds >= 0)
        std::fputc('\n', stderr);
    // A second call then writes no newline, and a later bar starts unpadded.
    p.drawnSeconds = -1;
    p.barLength = 0;
}
