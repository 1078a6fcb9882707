// frame_pacing - at most so many frames a second: the driver asked to wait for the display, and
// the idle turn waiting where swaps still come back sooner than a display could show them.
#pragma once

// Frames a second shown when the command line sets no limit.
enum { defaultFrameLimit = 60 };

// The limit for --max-fps (-1 when not given, 0 for none): a replay, paced by its recording
// alone, has none.
int frameLimit(int maxFps, bool replay);

// Sets the limit in frames a second; 0 removes it.
void setFrameLimit(int framesPerSecond);

// Whether the space-separated extension list (as glXQueryExtensionsString gives it) names the
// extension as a whole word: GLX_EXT_swap_control_tear is not GLX_EXT_swap_control.
bool hasExtension(const char* list, const char* name);

// Asks for swap interval 1 through whichever GLX swap-control extension the driver offers (EXT,
// MESA, SGI), so that a swap waits for the display's refresh. Needs the window's context current.
// Returns the extension used, or null when there was none.
const char* requestSwapInterval();

// After each display pass: whether it showed a frame (swapped) or was a selection pass.
void noteDisplayPass(bool swapped);

// A replay at this speed (above 0) is paced by its recording from now on, the moment its first
// recorded clock reading is handed out: each turn comes when its recorded time since that reading,
// divided by the speed, has passed. Not called, a replay goes as fast as frames can be drawn.
void paceByRecording(double speed);

// Whether a replay's turn recorded recordedMs after the first reading may begin now; if not, sleeps
// towards it for at most a short slice, so that the loop still sees events and signals meanwhile.
bool recordedTimeReached(long long recordedMs);

// At the start of an idle turn of live play: sleeps until one limit's period has passed since the previous
// turn's slot (at once when the turn is already late). Sleeps to a deadline on the monotonic
// clock, in slices short enough that an ending signal still ends the game promptly. The period
// belongs to a frame shown: after a selection pass, with no frame shown since the last wait, the
// turn goes at once, so that the frame showing the pick comes in the slot the click took.
void waitForFrameSlot();
