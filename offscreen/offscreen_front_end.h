// offscreen_front_end - the loop's list filled in with no display: no pacing, no cursor, frames
// read back for an export instead of swapped.
#pragma once

// Puts the offscreen front-end in place for the loop (loop/front_end), before the first turn.
void useOffscreenFrontEnd();

// Sets the viewport a selection pass picks in (the replayed window's), or the one an export's
// frame is drawn in (--export-size).
void usePickViewport();
void useFrameViewport();

// Every ending of the run: the export finished (or its failure's status), the session's status,
// and for --verify the line saying what was verified. Does not return.
[[noreturn]] void endOffscreen(int plainStatus);
