// scripted_random - the draws the rules see, chosen by the test.
#include "support/scripted_random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <random>

#include "game/random.h"

namespace {

std::deque<double> script;
bool seeded = false;
std::mt19937 source;
std::uniform_int_distribution<int> unit(0, 32767);
int taken = 0;

}  // namespace

double drawOf(int r) {
    return r / 32767.0;
}

void scriptDraws(const std::vector<double>& draws) {
    script.assign(draws.begin(), draws.end());
    seeded = false;
    taken = 0;
}

void seedDraws(unsigned int seed) {
    script.clear();
    source.seed(seed);
    unit.reset();
    seeded = true;
    taken = 0;
}

int drawsTaken() {
    return taken;
}

int drawsLeft() {
    return static_cast<int>(script.size());
}

double randomUnit() {
    taken += 1;
    if (seeded)
        return drawOf(unit(source));
    if (script.empty()) {
        // Also on stderr: a test that captures stdout would swallow the failure's text.
        std::fprintf(stderr, "scripted_random: draw %d was not scripted\n", taken);
        ADD_FAILURE() << "draw " << taken << " was not scripted";
        return 0.0;
    }
    const double draw = script.front();
    script.pop_front();
    return draw;
}
