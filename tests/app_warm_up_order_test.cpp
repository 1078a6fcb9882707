// The real game's first frames in order: with nothing clicked, the first frame is shown before any
// selection pass, so the warm-up's unseen passes wait until the window shows a picture; they come
// before the second frame. A preloaded glXSwapBuffers and glRenderMode note each swap and each
// selection pass as they come.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_process.h"

#ifndef QUENDRA_SWAP_TIMER
#error "QUENDRA_SWAP_TIMER must name the preloaded swap timer"
#endif

namespace {

// The log's swaps and selection passes as one word each, in the order they came.
std::string passesInOrder(const std::string& path) {
    std::ifstream in(path);
    std::string word, order;
    long long ns = 0;
    while (in >> word >> ns) {
        if (word == "swap")
            order += 'S';
        else if (word == "select")
            order += 'P';
    }
    return order;
}

long framesShown(const std::string& order) {
    return std::count(order.begin(), order.end(), 'S');
}

TEST(WarmUpOrder, TheFirstFrameIsShownBeforeAnySelectionPassWhenNothingWasClicked) {
    const std::string log = testing::TempDir() + "quendra-first-frames-" + std::to_string(getpid());
    GameCommand command = builtGame();
    command.environment = {"LD_PRELOAD=" QUENDRA_SWAP_TIMER, "QUENDRA_SWAP_LOG=" + log};
    GameProcess player;
    ASSERT_TRUE(startProgram(player, command)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    // Until the third frame has been shown, or 20 s.
    for (int i = 0; i < 400 && framesShown(passesInOrder(log)) < 3; ++i)
        pumpOutput(player, 50);
    EXPECT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
    stopGame(player);
    const std::string order = passesInOrder(log);
    std::remove(log.c_str());

    // S a frame shown, P a selection pass: the first frame, then the warm-up's two selection passes
    // (one for each of its two belts), then the frames of play.
    ASSERT_GE(order.size(), 4u) << order;
    EXPECT_EQ(order.substr(0, 4), "SPPS") << "the passes from start-up on: " << order;
}

}  // namespace
