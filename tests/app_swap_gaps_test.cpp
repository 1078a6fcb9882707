// The real game shows its frames evenly: no hitch when the first burger is drawn, its box closes
// and tips, or the first click makes a selection pass, and the first frame comes soon after
// start-up; a click costs no frame, and clicks that come once a frame leave the picture moving.
// A preloaded glXSwapBuffers notes when each frame was shown, and glRenderMode each selection pass.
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
    long long start = -1;               // ns, when the game's process loaded the timer
    std::vector<long long> swaps;       // ns, after each swap
    std::vector<long long> selections;  // ns, as each selection pass began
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
        else if (word == "select")
            log.selections.push_back(ns);
    }
    return log;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The game started with the swap timer preloaded, showing "text-0.ppm Works".
class SwapTimed : public testing::Test {
protected:
    void SetUp() override {
        GameCommand command = builtGame();
        command.environment = {"LD_PRELOAD=" QUENDRA_SWAP_TIMER, "QUENDRA_SWAP_LOG=" + log};
        ASSERT_TRUE(startProgram(player, command)) << "the game's window did not appear";
        ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    }

    void TearDown() override {
        stopGame(player);
        std::remove(log.c_str());
    }

    // Reads the console until the log holds `count` more swaps than now; false after 20 s.
    bool waitForSwaps(size_t count) {
        const size_t target = readSwapLog(log).swaps.size() + count;
        for (int i = 0; i < 400; ++i) {
            if (readSwapLog(log).swaps.size() >= target)
                return true;
            pumpOutput(player, 50);
        }
        return false;
    }

    // Escape, and the log once the game has ended.
    SwapLog endGame() {
        EXPECT_TRUE(pressEscape(player));
        EXPECT_EQ(waitForExit(player), 0);
        return readSwapLog(log);
    }

    const std::string log = testing::TempDir() + "quendra-swaps-" + std::to_string(getpid());
    GameProcess player;
};

// The gaps between swaps (ms) of the frames shown after `fromNs`, each with the time it ended.
struct Gap {
    long long startNs, endNs;
    double ms;
};

std::vector<Gap> gapsAfter(const SwapLog& log, long long fromNs) {
    std::vector<Gap> gaps;
    for (size_t i = 1; i < log.swaps.size(); ++i)
        if (log.swaps[i - 1] >= fromNs)
            gaps.push_back({log.swaps[i - 1], log.swaps[i], (log.swaps[i] - log.swaps[i - 1]) / 1e6});
    return gaps;
}

std::vector<double> lengths(const std::vector<Gap>& gaps) {
    std::vector<double> ms;
    for (const Gap& gap : gaps)
        ms.push_back(gap.ms);
    return ms;
}

// The gap in which a selection pass at `ns` fell: the one that ends with the first swap after it.
const Gap* gapHolding(const std::vector<Gap>& gaps, long long ns) {
    for (const Gap& gap : gaps)
        if (gap.startNs <= ns && ns < gap.endNs)
            return &gap;
    return nullptr;
}

// Frames the game shows before the test clicks: the warm-up and the first frames are behind it.
const size_t framesBeforeClicks = 90;

// Bounds chosen for a loaded two-core machine, wider than the game's aim (no gap above 3 x the
// median or 50 ms, the first frame within 0.5 s): llvmpipe's stalls at a first burger or a first
// selection pass were 130 to 400 ms, which these still catch.
const double gapMedianFactor = 4;
const double gapFloorMs = 100;
const double firstFrameMs = 1500;

TEST_F(SwapTimed, APlayedOrderShowsItsFramesWithoutAHitch) {
    // An order served with the mouse: the first burger, its toppings, its box closing and
    // tipping, and a selection pass at every click.
    EXPECT_EQ(playServedOrder(player), "");
    const SwapLog swaps = endGame();

    ASSERT_GE(swaps.start, 0);
    ASSERT_GT(swaps.swaps.size(), 100u);
    const double firstMs = (swaps.swaps.front() - swaps.start) / 1e6;
    const std::vector<double> gaps = lengths(gapsAfter(swaps, swaps.swaps.front() + 1000000000LL));
    ASSERT_GT(gaps.size(), 100u);
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    const double middle = median(gaps);
    const double longest = sorted.back();
    const size_t longestAt = static_cast<size_t>(std::max_element(gaps.begin(), gaps.end()) - gaps.begin());
    std::printf("first frame %.1f ms after start-up; %zu gaps after the first second: median %.1f ms, "
                "99th percentile %.1f ms, longest %.1f ms (gap %zu)\n",
                firstMs, gaps.size(), middle, sorted[sorted.size() * 99 / 100], longest, longestAt);
    EXPECT_LT(firstMs, firstFrameMs);
    EXPECT_LE(longest, std::max(gapMedianFactor * middle, gapFloorMs));
}

// A click's selection pass shows nothing, and the frame that shows its pick comes one frame's
// time after the frame before it, not two. Twenty clicks on the palette, each after the frames
// that follow the last one.
const size_t clickCount = 20;
const double clickGapMedianFactor = 1.5;

TEST_F(SwapTimed, AClickCostsNoFrame) {
    ASSERT_TRUE(waitForSwaps(framesBeforeClicks));
    const long long clicksFrom = readSwapLog(log).swaps.back();
    for (size_t i = 0; i < clickCount; ++i) {
        const int tile = lettuceTile + static_cast<int>(i % 6);
        int x = 0, y = 0;
        tileOnScreen(tile, x, y);
        ASSERT_TRUE(clickAt(player, x, y));
        ASSERT_TRUE(waitForLine(player, "Name of hit texture: " + std::to_string(tile), 5000));
        ASSERT_TRUE(waitForSwaps(3));
    }
    const SwapLog swaps = endGame();

    const std::vector<Gap> gaps = gapsAfter(swaps, clicksFrom);
    const double middle = median(lengths(gaps));
    std::vector<double> clickGaps;
    for (long long at : swaps.selections) {
        if (at < clicksFrom)
            continue;
        const Gap* gap = gapHolding(gaps, at);
        ASSERT_NE(gap, nullptr) << "no frame was shown after a selection pass";
        clickGaps.push_back(gap->ms);
    }
    ASSERT_EQ(clickGaps.size(), clickCount);
    std::printf("%zu gaps: median %.1f ms; the %zu gaps with a click:", gaps.size(), middle, clickGaps.size());
    for (double ms : clickGaps)
        std::printf(" %.1f", ms);
    std::printf(" ms\n");
    for (double ms : clickGaps)
        EXPECT_LE(ms, clickGapMedianFactor * middle);
}

// Clicks that come once a frame, as a quick player or a script clicks, for two seconds: the
// picture goes on moving as it does without them.
const double clicksGapMedianFactor = 3;
const double clicksGapFloorMs = 50;

TEST_F(SwapTimed, ClicksOnceAFrameLeaveNoGap) {
    ASSERT_TRUE(waitForSwaps(framesBeforeClicks));
    const long long clicksFrom = readSwapLog(log).swaps.back();
    int x = 0, y = 0;
    tileOnScreen(lettuceTile, x, y);
    ASSERT_TRUE(runXdotool({"mousemove", "--window", player.windowId, std::to_string(x), std::to_string(y),
                            "click", "--repeat", "120", "--delay", "17", "1"}));
    ASSERT_TRUE(waitForSwaps(framesBeforeClicks));
    const SwapLog swaps = endGame();

    std::vector<long long> clicked;
    for (long long at : swaps.selections)
        if (at >= clicksFrom)
            clicked.push_back(at);
    const size_t picks = static_cast<size_t>(
        std::count(player.lines.begin(), player.lines.end(), "Name of hit texture: " + std::to_string(lettuceTile)));
    ASSERT_GE(clicked.size(), 40u) << "the clicks did not come about once a frame";
    EXPECT_EQ(picks, clicked.size()) << "a selection pass picked nothing";
    // The frames around the clicks, and the longest gap among those the clicks fell in.
    std::vector<double> outside, during;
    for (const Gap& gap : gapsAfter(swaps, clicksFrom))
        (gap.endNs < clicked.front() || gap.startNs > clicked.back() ? outside : during).push_back(gap.ms);
    ASSERT_GT(outside.size(), framesBeforeClicks / 2);
    ASSERT_FALSE(during.empty());
    const double middle = median(outside);
    const double longest = *std::max_element(during.begin(), during.end());
    std::printf("%zu clicks picked; %zu frames over %.2f s of clicks, longest gap %.1f ms; "
                "median gap without clicks %.1f ms\n",
                clicked.size(), during.size(), (clicked.back() - clicked.front()) / 1e9, longest, middle);
    EXPECT_LE(longest, std::max(clicksGapMedianFactor * middle, clicksGapFloorMs));
}

}  // namespace
