// belt - the game's step in time: scene spin, spawn countdown, spawning, belt advance, judging.
#pragma once

// Second step of the idle turn; runs every turn, in a game or not.
void updateBelt();
