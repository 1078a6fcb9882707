// state_check - one number that sums up the game's state, for a recording to check a replay by.
#pragma once

// A hash of everything the rules and the handlers keep (order, score, belt, board, clock, input,
// camera velocities, the random draw) but the camera matrix, which another GL driver may round otherwise.
unsigned int stateCheck();
