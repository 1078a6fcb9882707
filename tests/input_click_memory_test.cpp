// Resident memory of the real game over many real left clicks on a palette tile while a burger
// rides the belt: under 10 kB a click on every driver, Mesa 22.3 included, where a selection pass
// drawn in immediate mode loses about half a megabyte and one whose list held every shape anew
// lost about 60 kB.
#include <GL/glut.h>
#include <gtest/gtest.h>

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

const int measuredClicks = 400;
const int clicksInABatch = 20;

// The driver's own pools (llvmpipe on Mesa 22.3) fill over the first few hundred passes with a
// burger in the scene: the warm-up clicks at least the fewest clicks, then on until a step grows
// the resident size by less than the bound allows for it, or until it has clicked the most it may.
const int warmUpStep = 60;
const int fewestWarmUpClicks = 180;
const int mostWarmUpClicks = 420;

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
    long stepStart = settledResidentKb(player);
    for (int clicked = 0; clicked < mostWarmUpClicks; clicked += warmUpStep) {
        ASSERT_TRUE(clickLettuce(warmUpStep)) << "a warm-up click went unanswered";
        const long now = settledResidentKb(player);
        warmUp += " " + std::to_string(now);
        const bool settled = clicked + warmUpStep >= fewestWarmUpClicks && now - stepStart < pickLossKbFlat * warmUpStep;
        stepStart = now;
        if (settled)
            break;
    }
    std::printf("[ FIGURE   ] resident kB during the warm-up, every %d clicks:%s\n", warmUpStep, warmUp.c_str());

    // The measured clicks in a new game, whose burgers ride the belt for more than half a minute.
    ASSERT_TRUE(sendKey(player, "o"));
    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 10000)) << "no burger came onto the belt";
    const long before = settledResidentKb(player);
    ASSERT_TRUE(clickLettuce(measuredClicks)) << "a click went unanswered";
    const long after = settledResidentKb(player);
    ASSERT_GT(before, 0);
    // A new burger spawns every ten seconds while each rides for sixteen: one stays on the belt
    // until the third wasted burger ends the game, which must not have come yet.
    for (const std::string& line : player.lines)
        ASSERT_NE(line, "Game Over") << "the belt emptied before the last click";
    // Nothing on standard error: no driver is warned about any more.
    pumpErrors(player, 200);
    EXPECT_EQ(player.errors, "");

    const double perClick = double(after - before) / measuredClicks;
    std::printf("[ FIGURE   ] %s: %d clicks, resident %ld kB -> %ld kB, %.1f kB per click\n", version.c_str(),
                measuredClicks, before, after, perClick);
    EXPECT_LT(perClick, pickLossKbFlat) << "resident memory grows with every click";
}

}  // namespace
