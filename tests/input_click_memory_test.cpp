// Resident memory of the real game over many real left clicks on a palette tile. Asserted
// flat where the driver does not lose memory in selection mode; on a Mesa that does (before
// 25.0, about 0.5 MB a click on 22.3) the figure is printed, since the game cannot help it.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/driver_check.h"
#include "support/game_process.h"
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

const int warmUpClicks = 20;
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
    const bool losing = losesMemoryOnPicks(version.c_str());
    GameCommand how = builtGame();
    how.captureErrors = true;
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    EXPECT_EQ(player.lines[0], "Started");
    EXPECT_EQ(player.lines[1], "text-0.ppm Works");

    // The start-up warning: one line on standard error on such a driver, none elsewhere.
    pumpErrors(player, 200);
    const std::string warning = "Known issue: this OpenGL driver (" + version +
                                ") loses up to 0.5 MB of memory at every left click; install Mesa 25.0 or newer "
                                "(on Debian 12 from bookworm-backports) for long sessions.\n";
    EXPECT_EQ(player.errors, losing ? warning : "");

    for (int i = 0; i < warmUpClicks; ++i)
        ASSERT_TRUE(clickLettuce()) << "warm-up click " << i;
    const long before = residentKb(player);
    for (int i = 0; i < measuredClicks; ++i)
        ASSERT_TRUE(clickLettuce()) << "click " << i;
    const long after = residentKb(player);
    ASSERT_GT(before, 0);
    const double perClick = double(after - before) / measuredClicks;
    std::printf("[ FIGURE   ] %s: %d clicks, resident %ld kB -> %ld kB, %.1f kB per click\n", version.c_str(),
                measuredClicks, before, after, perClick);
    if (losing) {
        std::printf("[ NOTE     ] this driver loses memory in selection mode; reported, not asserted\n");
        return;
    }
    // A tenth of the loss of the affected drivers; allocator settling stays far below it.
    EXPECT_LT(perClick, 50.0) << "resident memory grows with every click";
}

}  // namespace
