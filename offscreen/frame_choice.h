// frame_choice - which recorded turn each frame of an export shows.
#pragma once

// The turn frame k of an export at fps frames a second shows: the last of turnTimes (seconds from
// the recording's start, in the order played, never decreasing) at or before k / fps; -1 when
// none is (a frame before the first turn).
int turnForFrame(const double* turnTimes, int turnCount, long frame, int fps);

// How many frames an export of a recording whose last turn came at lastTurnTime takes: frames
// 0, 1, ... up to the last at or before that time, so the video lasts as long as the game did.
long framesForRecording(double lastTurnTime, int fps);
