// A whole game played with the mouse, written here as a recording: "o", the order's burger built
// with clicks at the screen places of the tiles and of the riding burger, served; then the next
// order's burgers go by untouched until three are wasted. The real game replays it as fast as it
// draws, in its own window under Xvfb: its picks must be the recorded ones, its console the one the
// rules give, byte for byte, and the order board is read off the last frame it holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/kitchen_places.h"
#include "support/screen_board.h"
#include "support/scripted_play.h"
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

    // Replays the script, holding its last frame; the console so far, the overlay rows asked for,
    // and rows the overlay must not show.
    void replayHeld(const SessionScript& script, const std::string& name, const std::string& console,
                    const std::vector<std::pair<int, std::string>>& rows,
                    const std::vector<std::pair<int, std::string>>& absentRows = {}) {
        stopGame(player);
        player = GameProcess{};
        const std::string path = writeScript(script, name);
        const bool started = startHeldReplay(player, path);
        unlink(path.c_str());
        ASSERT_TRUE(started) << player.errors;
        std::printf("%s", player.errors.c_str());
        EXPECT_EQ(consoleText(player), console);
        EXPECT_EQ(divergenceLines(player.errors), std::vector<std::string>());
        Image shot;
        ASSERT_TRUE(takeShot(player, shot));
        for (const auto& row : rows)
            EXPECT_EQ(readOverlayRow(shot, glyphs, row.first), row.second) << "board row " << row.first;
        for (const auto& row : absentRows)
            EXPECT_NE(readOverlayRow(shot, glyphs, row.first), row.second) << "board row " << row.first;
        // Escape ends the held replay on its press, with status 0 when nothing diverged.
        ASSERT_TRUE(pressEscape(player));
        EXPECT_EQ(waitForExit(player), 0);
    }

    GameProcess player;
    std::vector<Image> glyphs;
};

// Seeds whose first orders want two toppings (pickles, mayonnaise) and four (all but ketchup).
const unsigned int seeds[] = {1798618696u, 20261230u};

TEST_F(MouseGame, ServeOneBurgerThenWasteThree) {
    const Vec lettuce = toWindow(tileCentre(3));  // the lettuce tile, where the start-up camera shows it
    ASSERT_NEAR(lettuce.x, 184.7, 0.1);
    ASSERT_NEAR(lettuce.y, 389.8, 0.1);

    for (unsigned int seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const ScriptedGame game = servedOrderGame(seed, true);

        // Served: 50 for the burger and 5 for the order at level 1; the next order has no burger served yet.
        replayHeld(scriptUpTo(game.script, game.servedTurn + 1), "served", game.servedConsole,
                   {{0, "LVL01 SCORE00055"}, {10, "                "}});

        // Three wasted burgers in the second order end the game; the score cannot go below 0.
        replayHeld(game.script, "over", game.console, {{10, "GAME OVER       "}, {0, "LVL01 SCORE00000"}});
    }
}

// [SECTION] Levels and the turning scene

// Where the start-up camera shows a point of the scene turned by `degrees` about the vertical axis.
Vec turnedOnScreen(Vec p, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    return toWindow({std::cos(a) * p.x + std::sin(a) * p.z, p.y, -std::sin(a) * p.x + std::cos(a) * p.z});
}

// A thousand points from "l" before the game, then a served burger: the judging lifts the level to
// 10 (1055 points), the scene turns (10 - 1) x 2 degrees a second from the next turn on, and the
// overlay is gone. After 1890 ms the tiles are hit where they have turned to, not where they lay.
TEST_F(MouseGame, AServedBurgerAtAThousandPointsTurnsTheSceneAtLevelTen) {
    ScriptedGame game = servedOrderGame(1798618696u, false, 10);
    SessionScript& script = game.script;
    playTurns(script, 1, 1500);  // with the three quiet turns after the judging, 110 ms short of the next spawn
    const double turned = 9 * 0.002 * (3 * buildFrameMs + 1500);
    ASSERT_NEAR(turned, 34.02, 1e-9);

    struct Aim {
        const char* what;
        Vec at;     // a point of the kitchen at start-up
        double by;  // the turn of the scene the click allows for
        int pick;   // what it must hit
    };
    const Aim aims[] = {
        {"the lettuce tile, turned", tileCentre(3), turned, 3},
        {"the top bun tile, turned", tileCentre(8), turned, 8},
        {"where the lettuce tile lay", tileCentre(3), 0, -1},
    };
    for (const Aim& aim : aims) {
        const Vec p = turnedOnScreen(aim.at, aim.by);
        recordClick(script, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), aim.pick);
        if (aim.pick >= 0)
            game.console += pickLines(aim.pick);
        playTurns(script, 1, 0);  // the clock stands: the scene turns 0.018 degrees a turn
    }
    // From level 3 on the overlay is not drawn: the slab alone shows the board.
    replayHeld(script, "level-ten", game.console, {}, {{0, "LVL10 SCORE01055"}, {1, "ORDER 002  00107"}});
}

}  // namespace
