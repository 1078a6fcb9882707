// scripted_random - randomUnit for rule tests: a script of draws, or a seeded source.
#pragma once

#include <vector>

// The draw r / 32767 for an integer r from 0 to 32767, as the game's generator yields it.
double drawOf(int r);

// The next draws, in order. A draw beyond the script fails the running test and yields 0.
void scriptDraws(const std::vector<double>& draws);

// From now on draws come from a seeded uniform source of integers 0..32767 (no script).
void seedDraws(unsigned int seed);

// Draws taken since the last scriptDraws or seedDraws call.
int drawsTaken();

// Scripted draws not yet taken.
int drawsLeft();
