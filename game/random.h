// random - the one random draw that orders and spawn delays share.
#pragma once

// Seeds the draw once at start-up; the seed and the count of draws are kept in the game record.
void seedRandom(unsigned int seed);

// A draw r / 32767 from uniform integers 0 to 32767, both ends reachable.
double randomUnit();
