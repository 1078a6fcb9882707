// belt - the game's step in time: scene spin, spawn countdown, spawning, belt advance, judging.
#pragma once

// The end of the belt: a burger that reaches it is judged, and its box, swung behind by then,
// slides away.
const double judgePosition = 16.0;

// Second step of the idle turn; runs every turn, in a game or not.
void updateBelt();
