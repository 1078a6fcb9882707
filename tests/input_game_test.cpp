// A whole game played with the mouse, as a player would: the real game in its own window under
// Xvfb, clicks through xdotool at the screen places of the tiles and the riding burger, the
// console read line by line, and the order board read off the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/game_process.h"
#include "support/kitchen_places.h"
#include "support/screen_board.h"
#include "support/served_order.h"
#include "support/startup_camera.h"
#include "support/window_shot.h"

namespace {

// [SECTION] The player

class MouseGame : public testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        ASSERT_TRUE(loadGlyphImages(glyphs, missing)) << missing;
    }
    void TearDown() override { stopGame(player); }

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

TEST_F(MouseGame, ServeOneBurgerThenWasteThree) {
    const Vec lettuce = toWindow(tileCentre(3));  // the lettuce tile, where the start-up camera shows it
    ASSERT_NEAR(lettuce.x, 184.7, 0.1);
    ASSERT_NEAR(lettuce.y, 389.8, 0.1);

    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    // The order read off the console, its burger built from the tiles while it rides, served.
    ASSERT_EQ(playServedOrder(player), "");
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
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
}

}  // namespace
