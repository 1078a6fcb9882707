// The game's own random draw: glibc's rand reduced to 0..32767, then divided by 32767.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>

#include "game/random.h"

// The test links with --wrap=rand: scripted values of rand when there are any, glibc's otherwise.
namespace {
std::deque<int> scriptedRand;
}

extern "C" int __real_rand();
extern "C" int __wrap_rand() {
    if (scriptedRand.empty())
        return __real_rand();
    const int value = scriptedRand.front();
    scriptedRand.pop_front();
    return value;
}

namespace {

struct ReductionCase {
    int rand;  // what glibc's rand returned
    int r;     // the integer 0..32767 of the draw
};

const ReductionCase reductionCases[] = {
    {0, 0},
    {65535, 0},
    {65536, 1},
    {1073741823, 16383},
    {1073741824, 16384},
    {2147418111, 32766},
    {2147418112, 32767},
    {2147483647, 32767},  // RAND_MAX
};

TEST(RandomUnit, GlibcsWideRangeIsReducedToTheGameRange) {
    ASSERT_EQ(RAND_MAX, 2147483647);
    for (const ReductionCase& row : reductionCases) {
        scriptedRand = {row.rand};
        EXPECT_EQ(randomUnit(), row.r / 32767.0) << "rand " << row.rand;
    }
    EXPECT_TRUE(scriptedRand.empty()) << "one rand call per draw";
}

TEST(RandomUnit, SeededDrawsAreUniformOverBothEnds) {
    std::srand(20261230);
    const int draws = 2000000;
    const int bins = 16;
    int counts[bins] = {};
    int zeros = 0, ones = 0;
    for (int n = 0; n < draws; ++n) {
        const double u = randomUnit();
        const double r = u * 32767.0;
        ASSERT_GE(u, 0.0);
        ASSERT_LE(u, 1.0);
        ASSERT_NEAR(r, std::round(r), 1e-6) << "a draw is r / 32767 for an integer r";
        const int value = static_cast<int>(std::lround(r));
        counts[value * bins / 32768] += 1;
        zeros += value == 0;
        ones += value == 32767;
    }
    // Each end has a chance of 1 in 32768: about 61 times in two million draws.
    EXPECT_GT(zeros, 20);
    EXPECT_GT(ones, 20);
    EXPECT_LT(zeros, 120);
    EXPECT_LT(ones, 120);
    const double expected = static_cast<double>(draws) / bins;
    for (int b = 0; b < bins; ++b)
        EXPECT_NEAR(counts[b], expected, 5 * std::sqrt(expected)) << "bin " << b;
}

}  // namespace
