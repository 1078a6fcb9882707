// A whole game played with the mouse, as a player would: the real game in its own window under
// Xvfb, clicks through xdotool at the screen places of the tiles and the riding burger, the
// console read line by line, and the order board read off the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "support/console_lines.h"
#include "support/game_process.h"
#include "support/screen_board.h"
#include "support/kitchen_places.h"
#include "support/startup_camera.h"
#include "support/window_shot.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// [SECTION] Where things appear through the start-up camera

struct ScreenPoint {
    int x, y;  // window pixels, origin top left, as xdotool and GLUT count them
};

// The window pixel nearest to where the start-up camera shows a world point.
ScreenPoint project(Vec p) {
    const Vec w = toWindow(p);
    return {static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
}

ScreenPoint tileOnScreen(int name) {
    return project(tileCentre(name));
}

// The middle of the burger in the box riding the belt, x = position - 7.
ScreenPoint burgerAt(double position) {
    return project({position - 7, 0.45, 0});
}

// [SECTION] The player

class MouseGame : public testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        ASSERT_TRUE(loadGlyphImages(glyphs, missing)) << missing;
    }
    void TearDown() override { stopGame(player); }

    // Skips the belt's own lines up to the pick line of one click, which must name the object
    // clicked, and the line of condiment application that follows it at once.
    void expectPick(int name, const std::string& answer) {
        std::string line;
        while (nextLine(player, line, 5000)) {
            if (line.rfind("Name of hit texture: ", 0) != 0)
                continue;
            EXPECT_EQ(line, "Name of hit texture: " + std::to_string(name));
            EXPECT_EQ(expectLine(player, 1000), answer);
            return;
        }
        ADD_FAILURE() << "the click on " << name << " picked nothing";
    }

    // Reads rows of the board off the screen until they show the texts, or time runs out.
    bool boardShows(int row, const std::string& text, std::string& seen, int timeoutMs = 5000) {
        const Clock::time_point start = Clock::now();
        do {
            GreyImage shot;
            if (!greyScreenshot(player, shot))
                return false;
            seen = readOverlayRow(shot, glyphs, row);
            if (seen == text)
                return true;
            pumpOutput(player, 100);
        } while (secondsSince(start) * 1000 < timeoutMs);
        return false;
    }

    GameProcess player;
    std::vector<GreyImage> glyphs;
};

const int topBunTile = 8;

TEST_F(MouseGame, ServeOneBurgerThenWasteThree) {
    const Vec lettuce = toWindow(tileCentre(3));  // the lettuce tile, where the start-up camera shows it
    ASSERT_NEAR(lettuce.x, 184.7, 0.1);
    ASSERT_NEAR(lettuce.y, 389.8, 0.1);

    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    ASSERT_TRUE(sendKey(player, "o"));

    // The order: one burger and the toppings it wants, put on in the palette's order (tiles 3 to 7).
    ConsoleOrder order;
    ASSERT_TRUE(readOrderLines(player, order));
    ASSERT_EQ(order.items.size(), 1u);
    ASSERT_EQ(order.spawnDelay, 2000);
    const OrderItem& item = order.items[0];
    std::vector<int> wanted;
    const uint8_t flags[] = {item.lettuce, item.pickles, item.mayo, item.mustard, item.ketchup};
    for (int tile = 3; tile < topBunTile; ++tile)
        if (flags[tile - 3] == 1)
            wanted.push_back(tile);
    wanted.push_back(topBunTile);  // last, since a burger with its top bun takes nothing more

    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 10000));
    const Clock::time_point spawned = Clock::now();

    // Build it while it rides: a tile, then the burger where it is now, one item per click.
    // The first item goes on while the box is still under the hood's roof (its open end is at
    // position 3): the roof carries no name, so it does not stand in the way.
    double firstBurgerClick = -1;
    for (int tile : wanted) {
        const ScreenPoint tilePlace = tileOnScreen(tile);
        ASSERT_TRUE(clickAt(player, tilePlace.x, tilePlace.y));
        expectPick(tile, "Palette hit");
        const double position = secondsSince(spawned);  // one belt unit per second
        ASSERT_LT(position, 13) << "too slow: the box is about to close";
        if (firstBurgerClick < 0)
            firstBurgerClick = position;
        const ScreenPoint burger = burgerAt(position + 0.05);
        ASSERT_TRUE(clickAt(player, burger.x, burger.y));
        expectPick(0, "Burger hit");
        if (HasFailure())
            return;
    }

    EXPECT_LT(firstBurgerClick, 3) << "the first burger click came after the box left the hood";

    // At the end of the belt it is judged against the order and served.
    ASSERT_TRUE(waitForLine(player, "Burger is served!  Score: 50", 25000));
    EXPECT_EQ(expectLine(player), "Order fulfilled");
    std::string seen;
    EXPECT_TRUE(boardShows(0, "LVL01 SCORE00055", seen)) << "board row 0 reads \"" << seen << "\"";
    EXPECT_TRUE(boardShows(10, "                ", seen)) << "board row 10 reads \"" << seen << "\"";

    // The next order's burgers go by untouched: three are wasted, the belt faster each time.
    int wasted = 0;
    std::string line;
    while (nextLine(player, line, 40000) && line != "Game Over") {
        EXPECT_EQ(line.rfind("Burger is served!", 0), std::string::npos) << line;
        if (line.rfind("Burger is wasted!  Score: 0", 0) == 0)
            ++wasted;
    }
    ASSERT_EQ(line, "Game Over");
    EXPECT_EQ(wasted, 3);

    EXPECT_TRUE(boardShows(10, "GAME OVER       ", seen)) << "board row 10 reads \"" << seen << "\"";
    EXPECT_TRUE(boardShows(0, "LVL01 SCORE00000", seen)) << "board row 0 reads \"" << seen << "\"";

    // Escape ends the game on its press; the window is gone before a release could reach it.
    ASSERT_TRUE(runXdotool({"keydown", "--window", player.windowId, "Escape"}));
    EXPECT_EQ(waitForExit(player), 0);
}

}  // namespace
