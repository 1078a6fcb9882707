// Resident memory of the real game over many real left clicks on a palette tile while a burger
// rides the belt: under 10 kB a click on every driver, Mesa 22.3 included, where a selection pass
// drawn in immediate mode loses about half a megabyte and one whose list held every shape anew
// lost about 60 kB.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "support/game_process.h"
#include "support/pick_memory.h"
#include "support/served_order.h"

namespace {

// The driver this test's X server gives, as the game sees it: a window of our own.
std::string driverVersion() {
    static char name[] = "driver-probe";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const int window = glutCreateWindow("driver probe");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string copy = version ? version : "";
    glutDestroyWindow(window);
    return copy;
}

const int clicksInABatch = 20;

// The driver's own pools (llvmpipe on Mesa 22.3) fill over the first few hundred passes with a
// burger in the scene, more slowly on a loaded machine. The warm-up clicks at least the fewest
// clicks, then on until two steps in a row end within the bound of the highest size before them,
// or until it has clicked the most it may.
const int warmUpStep = 60;
const int fewestWarmUpClicks = 180;
const int mostWarmUpClicks = 600;

// Two blocks of clicks are measured, one after the other. A loss of the game's shows in both; the
// end of the pools' filling, should the warm-up have stopped short of it, in the first only.
const int clicksInABlock = 200;

// The smallest of a few resident sizes a moment apart: the driver's frame buffers come and go
// within a frame, by a megabyte at a time.
long settledResidentKb(const GameProcess& game) {
    long smallest = 0;
    for (int i = 0; i < 5; ++i) {
        const long now = residentKb(game);
        if (i == 0 || now < smallest)
            smallest = now;
        usleep(40000);
    }
    return smallest;
}

class ClickMemory : public testing::Test {
protected:
    void TearDown() override { stopGame(player); }

    // Left clicks on the lettuce tile, sent in batches and each waited for until its pick has been
    // answered; 40 ms apart, so that each gets a selection pass of its own.
    bool clickLettuce(int times) {
        int x = 0, y = 0;
        tileOnScreen(3, x, y);
        for (int sent = 0; sent < times; sent += clicksInABatch) {
            if (!runXdotool({"mousemove", "--window", player.windowId, std::to_string(x), std::to_string(y), "click",
                             "--repeat", std::to_string(clicksInABatch), "--delay", "40", "1"}))
                return false;
            for (int i = 0; i < clicksInABatch; ++i)
                if (!waitForLine(player, "Name of hit texture: 3", 10000) || !waitForLine(player, "Palette hit", 1000))
                    return false;
        }
        return true;
    }

    GameProcess player;
};

TEST_F(ClickMemory, ResidentMemoryStaysFlatOverManyClicks) {
    const std::string version = driverVersion();
    GameCommand how = builtGame();
    // Unpaced, so that the driver's own pools, which fill over the first few thousand frames
    // whatever the player does, are full before the measure: the rest is what clicks cost.
    how.words.push_back("--max-fps");
    how.words.push_back("0");
    how.captureErrors = true;
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    EXPECT_EQ(player.lines[0], "Started");
    EXPECT_EQ(player.lines[1], "text-0.ppm Works");

    // The warm-up, in a game of its own, so that a burger is drawn in its passes and frames too.
    ASSERT_TRUE(sendKey(player, "o"));
    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 10000)) << "no burger came onto the belt";
    std::string warmUp;
    long highest = settledResidentKb(player);
    int quietSteps = 0;
    for (int clicked = 0; clicked < mostWarmUpClicks && quietSteps < 2; clicked += warmUpStep) {
        ASSERT_TRUE(clickLettuce(warmUpStep)) << "a warm-up click went unanswered";
        const long now = settledResidentKb(player);
        warmUp += " " + std::to_string(now);
        const bool quiet = now - highest < pickLossKbFlat * warmUpStep;
        quietSteps = quiet && clicked + warmUpStep >= fewestWarmUpClicks ? quietSteps + 1 : 0;
        highest = std::max(highest, now);
    }
    std::printf("[ FIGURE   ] resident kB during the warm-up, every %d clicks:%s\n", warmUpStep, warmUp.c_str());

    // The measured clicks in a new game, whose burgers ride the belt for more than half a minute.
    ASSERT_TRUE(sendKey(player, "o"));
    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 10000)) << "no burger came onto the belt";
    const size_t newGame = player.lines.size();
    const long start = settledResidentKb(player);
    ASSERT_TRUE(clickLettuce(clicksInABlock)) << "a click of the first block went unanswered";
    const long middle = settledResidentKb(player);
    ASSERT_TRUE(clickLettuce(clicksInABlock)) << "a click of the second block went unanswered";
    const long end = settledResidentKb(player);
    ASSERT_GT(start, 0);
    // A new burger spawns every ten seconds while each rides for sixteen: one stays on the belt
    // until the third wasted burger ends the game, which must not have come yet.
    for (size_t i = newGame; i < player.lines.size(); ++i)
        ASSERT_NE(player.lines[i], "Game Over") << "the belt emptied before the last click";
    // Nothing on standard error: no driver is warned about any more.
    pumpErrors(player, 200);
    EXPECT_EQ(player.errors, "");

    const double firstBlock = double(middle - start) / clicksInABlock;
    const double secondBlock = double(end - middle) / clicksInABlock;
    std::printf("[ FIGURE   ] %s: two blocks of %d clicks, resident %ld kB -> %ld kB -> %ld kB, %.1f and %.1f kB "
                "per click\n",
                version.c_str(), clicksInABlock, start, middle, end, firstBlock, secondBlock);
    EXPECT_LT(std::min(firstBlock, secondBlock), pickLossKbFlat) << "resident memory grows with every click";
}

}  // namespace
