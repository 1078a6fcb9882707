// callbacks - the only place that hands the toolkit the game's callbacks.
#pragma once

// Registers every callback once: idle, display, keys down and up, buttons, drags, passive motion,
// reshape; key repeat off. Every input event goes through the one input queue (input/input_queue).
void registerCallbacks();

// Every input record on the queue, each through the session (a recording writes it, a replay
// admits only its own) to the game's handlers.
void drainInput();
