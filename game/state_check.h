// state_check - one number that sums up the game's state, for a recording to check a replay by.
#pragma once

// A hash of everything the rules and the input handlers keep: order, score, belt, board, clock
// values, input and camera velocities, the random draw's seed and count. The camera matrix is left
// out: GL computes it, and another driver may round it otherwise without the game going another way.
unsigned int stateCheck();
