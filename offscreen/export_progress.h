// export_progress - how far an export has come: a bar redrawn in place on a terminal, otherwise
// one line at its end.
#pragma once

#include <cstdint>

// Starts counting towards framesDue; a bar only when standard error is a terminal.
void startExportProgress(long framesDue);

// framesDone of framesDue written: the bar redrawn, at most ten times a second.
void noteExportProgress(long framesDone);

// The export is whole: the bar drawn full and its line ended, or else one line with the frames,
// their size, what they came to and the time taken.
void endExportProgress(const char* out, long frames, int width, int height, std::uint64_t bytes);

// Ends the bar's line, if one is drawn, so that a message after it starts a line of its own.
void breakExportProgress();
