// The real game shows its frames evenly: no hitch when the first burger is drawn, its box closes
// and tips, or the first click makes a selection pass, and the first frame comes soon after
// start-up. A preloaded glXSwapBuffers notes when each frame was shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/served_order.h"

#ifndef QUENDRA_SWAP_TIMER
#error "QUENDRA_SWAP_TIMER must name the preloaded swap timer"
#endif

namespace {

struct SwapLog {
    long long start = -1;          // ns, when the game's process loaded the timer
    std::vector<long long> swaps;  // ns, after each swap
};

SwapLog readSwapLog(const std::string& path) {
    SwapLog log;
    std::ifstream in(path);
    std::string word;
    long long ns = 0;
    while (in >> word >> ns) {
        if (word == "start")
            log.start = ns;
        else if (word == "swap")
            log.swaps.push_back(ns);
    }
    return log;
}

// Bounds chosen for a loaded two-core machine, wider than the game's aim (no gap above 3 x the
// median or 50 ms, the first frame within 0.5 s): llvmpipe's stalls at a first burger or a first
// selection pass were 130 to 400 ms, which these still catch.
const double gapMedianFactor = 4;
const double gapFloorMs = 100;
const double firstFrameMs = 1500;

TEST(SwapGaps, APlayedOrderShowsItsFramesWithoutAHitch) {
    const std::string log = testing::TempDir() + "quendra-swaps-" + std::to_string(getpid());
    GameCommand command = builtGame();
    command.environment = {"LD_PRELOAD=" QUENDRA_SWAP_TIMER, "QUENDRA_SWAP_LOG=" + log};
    GameProcess player;
    ASSERT_TRUE(startProgram(player, command)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    // An order served with the mouse: the first burger, its toppings, its box closing and
    // tipping, and a selection pass at every click.
    EXPECT_EQ(playServedOrder(player), "");
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
    const SwapLog swaps = readSwapLog(log);
    std::remove(log.c_str());

    ASSERT_GE(swaps.start, 0);
    ASSERT_GT(swaps.swaps.size(), 100u);
    const double firstMs = (swaps.swaps.front() - swaps.start) / 1e6;
    std::vector<double> gaps;  // ms, from one second after the first frame on
    for (size_t i = 1; i < swaps.swaps.size(); ++i)
        if (swaps.swaps[i - 1] - swaps.swaps.front() >= 1000000000LL)
            gaps.push_back((swaps.swaps[i] - swaps.swaps[i - 1]) / 1e6);
    ASSERT_GT(gaps.size(), 100u);
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double longest = sorted.back();
    const size_t longestAt = static_cast<size_t>(std::max_element(gaps.begin(), gaps.end()) - gaps.begin());
    std::printf("first frame %.1f ms after start-up; %zu gaps after the first second: median %.1f ms, "
                "99th percentile %.1f ms, longest %.1f ms (gap %zu)\n",
                firstMs, gaps.size(), median, sorted[sorted.size() * 99 / 100], longest, longestAt);
    EXPECT_LT(firstMs, firstFrameMs);
    EXPECT_LE(longest, std::max(gapMedianFactor * median, gapFloorMs));
    stopGame(player);
}

}  // namespace
