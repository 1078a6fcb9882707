// Resident memory of the real game over many real left clicks on a palette tile while a burger
// rides the belt: under 10 kB a click where the driver keeps nothing of a selection pass; on a
// Mesa before 25.0, which still loses memory in every pass called from the compiled display list,
// under the bound that list holds it to, well below what a pass in immediate mode loses there.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/driver_check.h"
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

const int warmUpClicks = 80;
const int measuredClicks = 200;

class ClickMemory : public testing::Test {
protected:
    void TearDown() override { stopGame(player); }

    // One left click on the lettuce tile, waited for until its pick has been answered.
    bool clickLettuce() {
        int x = 0, y = 0;
        tileOnScreen(3, x, y);
        return clickAt(player, x, y) && waitForLine(player, "Name of hit texture: 3", 10000) &&
               waitForLine(player, "Palette hit", 1000);
    }

    GameProcess player;
};

TEST_F(ClickMemory, ResidentMemoryStaysFlatOverManyClicks) {
    const std::string version = driverVersion();
    GameCommand how = builtGame();
    how.captureErrors = true;
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    EXPECT_EQ(player.lines[0], "Started");
    EXPECT_EQ(player.lines[1], "text-0.ppm Works");

    // A game, so that a burger rides the belt and is drawn in every selection pass.
    ASSERT_TRUE(sendKey(player, "o"));
    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 10000)) << "no burger came onto the belt";
    for (int i = 0; i < warmUpClicks; ++i)
        ASSERT_TRUE(clickLettuce()) << "warm-up click " << i;
    const long before = residentKb(player);
    for (int i = 0; i < measuredClicks; ++i)
        ASSERT_TRUE(clickLettuce()) << "click " << i;
    const long after = residentKb(player);
    ASSERT_GT(before, 0);
    // A new burger spawns every ten seconds while each rides for sixteen: one stays on the belt
    // until the third wasted burger ends the game, which must not have come yet.
    for (const std::string& line : player.lines)
        ASSERT_NE(line, "Game Over") << "the belt emptied before the last click";
    // The start-up warning: one line on standard error on a driver that still loses memory.
    pumpErrors(player, 200);
    const std::string warning = "Known issue: this OpenGL driver (" + version +
                                ") loses about 0.15 MB of memory at every left click; install Mesa 25.0 or newer "
                                "(on Debian 12 from bookworm-backports) for long sessions.\n";
    EXPECT_EQ(player.errors, losesMemoryOnPicks(version.c_str()) ? warning : "");

    const double perClick = double(after - before) / measuredClicks;
    std::printf("[ FIGURE   ] %s: %d clicks, resident %ld kB -> %ld kB, %.1f kB per click\n", version.c_str(),
                measuredClicks, before, after, perClick);
    if (losesMemoryOnPicks(version.c_str()))
        EXPECT_LT(perClick, pickLossKbOldMesaCompiled)
            << "more than the driver's remaining loss from the compiled pass: is the pass drawn in immediate mode?";
    else
        EXPECT_LT(perClick, pickLossKbFlat) << "resident memory grows with every click";
}

}  // namespace
