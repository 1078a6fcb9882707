// callbacks - the only place that hands the toolkit the game's callbacks.
#pragma once

// Puts the GLUT front-end in place for the loop, then registers every callback once: idle, display,
// keys down and up, buttons, drags, passive motion, reshape; key repeat off. Every input event goes
// through the one input queue (input/input_queue), drained by the loop (loop/turn).
void registerCallbacks();
