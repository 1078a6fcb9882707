// random - the shared draw, reduced to the 0..32767 range the rules rely on.
#include "game/random.h"

#include <cstdlib>

#include "game/game_state.h"

void seedRandom(unsigned int seed) {
    std::srand(seed);
    game.randomSeed = seed;
    game.randomDraws = 0;
}

double randomUnit() {
    // glibc's rand reaches 2147483647; keep its high bits so every value 0..32767 is equally likely.
    const int r = std::rand() / (RAND_MAX / 32768 + 1);
    game.randomDraws += 1;
    return r / 32767.0;
}
