// callbacks - the only place that hands the toolkit the game's callbacks.
#pragma once

// Registers every callback once: idle, display, keys down and up, buttons, drags, passive motion,
// reshape; key repeat off. Every input event goes through the one input queue (input/input_queue).
void registerCallbacks();

// Before the clock's first reading: the session's tap on the game's clock and picks, and whether
// a replay holds its last frame at its end (until Escape or the window's close).
void connectSession(bool holdAtEnd);

// Every input record on the queue, each through the session (a recording writes it, a replay
// admits only its own) to the game's handlers; Escape ends the game, a replay's recorded Escape
// its recording.
void drainInput();
