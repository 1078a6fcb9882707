// The real game under Xvfb: after "o" and a spawn, the burger's box rides the belt in the window,
// and the board cells on the slab (and on the overlay) read as the order the console announced.
// The game replays a recording written here up to the box's ride past the hood, and holds that frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/console_lines.h"
#include "support/elapsed.h"
#include "support/game_process.h"
#include "support/screen_board.h"
#include "support/scripted_play.h"
#include "support/session_script.h"
#include "support/startup_camera.h"
#include "support/window_shot.h"

namespace {

// [SECTION] The box on the belt

// The box's walls are drawn in (1, 0.8, 0) less a little red, lit: dark to bright yellow, never blue.
bool boxColoured(const unsigned char* p) {
    return p[0] > 90 && p[1] > 70 && p[2] < 40 && p[1] <= p[0] && p[1] * 10 >= p[0] * 7;
}

// The patty's (0.45, 0.191, 0.063), lit: a dark brown.
bool pattyColoured(const unsigned char* p) {
    return p[0] > 40 && p[0] < 160 && p[1] * 3 < p[0] * 2 && p[1] * 4 > p[0] && p[2] * 3 < p[1] * 2;
}

struct Blob {
    int count = 0;
    double x = 0, y = 0;
};

// Box-coloured pixels over the belt, right of the hood's open end.
Blob boxOnBelt(const Image& shot) {
    const Vec hoodEnd = toWindow({-4, 0, 0}), beltEnd = toWindow({8, 0, 0});
    const Vec nearEdge = toWindow({0, 0, 1.5}), farEdge = toWindow({0, 0, -1.5});
    Blob blob;
    for (int y = static_cast<int>(farEdge.y) - 20; y <= static_cast<int>(nearEdge.y); ++y)
        for (int x = static_cast<int>(hoodEnd.x) + 4; x < static_cast<int>(beltEnd.x) && x < shot.width; ++x)
            if (boxColoured(shot.at(x, y))) {
                ++blob.count;
                blob.x += x;
                blob.y += y;
            }
    if (blob.count > 0) {
        blob.x /= blob.count;
        blob.y /= blob.count;
    }
    return blob;
}

// [SECTION] The board as the console announced it

// Rows 0 to 4 of the board after a new game's refresh, with the countdown digits the belt writes.
std::vector<std::string> expectedBoard(const OrderItem& order) {
    std::vector<std::string> rows(11, std::string(16, ' '));
    rows[0] = "LVL01 SCORE00000";
    rows[1] = "ORDER 001  00000";  // columns 11 to 15 hold the running countdown: digits
    rows[2] = order.mayo ? "BURGER 1 MAYO" : "BURGER 1";
    std::vector<std::string> words;
    if (order.lettuce)
        words.push_back("LETTUCE");
    if (order.pickles)
        words.push_back("PICKLES");
    if (order.mustard)
        words.push_back("MUSTARD");
    if (order.ketchup)
        words.push_back("KETCHUP");
    for (size_t i = 0; i < words.size(); ++i) {
        std::string& line = rows[3 + i / 2];
        line = (i % 2 == 0 ? " " : line + " ") + words[i];
    }
    for (std::string& row : rows)
        row.resize(16, ' ');
    return rows;
}

// [SECTION] Reading cells: a glyph has ink, the blank glyph is one flat colour

Vec lerp(Vec a, Vec b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)}; }

// A panel: where the point (across, down) of it lands in the window, both 0 to 1 from its top left.
typedef std::function<Vec(double across, double down)> Panel;

// Spread of brightness over the middle of cell (r, c), sampled finely in the cell's own coordinates.
int inkContrast(const Image& shot, const Panel& panel, int r, int c) {
    int low = 255, high = 0;
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 12; ++j) {
            const Vec p = panel((c + 0.15 + 0.7 * i / 12) / 16, (r + 0.15 + 0.7 * j / 12) / 11);
            const int l = shot.luminance(static_cast<int>(p.x), static_cast<int>(p.y));
            low = std::min(low, l);
            high = std::max(high, l);
        }
    return high - low;
}

// The overlay covers the upper right of the window, whatever lies behind it.
bool hiddenByOverlay(const Panel& panel, int r, int c) {
    for (double across : {0.0, 1.0})
        for (double down : {0.0, 1.0}) {
            const Vec p = panel((c + across) / 16, (r + down) / 11);
            if (p.x >= 298 && p.y <= 152)
                return true;
        }
    return false;
}

struct Reading {
    int cellsRead = 0;
    std::vector<std::string> mismatches;
};

// A cell reads as inked when its contrast is well above that of the flattest cells of the panel.
Reading readPanel(const Image& shot, const Panel& panel, const std::vector<std::string>& expected, bool behindOverlay) {
    std::vector<int> contrast(11 * 16, -1);
    int flattest = 255, strongest = 0;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 16; ++c) {
            if (behindOverlay && hiddenByOverlay(panel, r, c))
                continue;
            const int k = inkContrast(shot, panel, r, c);
            contrast[r * 16 + c] = k;
            flattest = std::min(flattest, k);
            strongest = std::max(strongest, k);
        }
    const int threshold = flattest + (strongest - flattest) / 4;
    Reading reading;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 16; ++c) {
            const int k = contrast[r * 16 + c];
            if (k < 0)
                continue;
            ++reading.cellsRead;
            const bool inked = k > threshold;
            if (inked != (expected[r][c] != ' '))
                reading.mismatches.push_back("(" + std::to_string(r) + ", " + std::to_string(c) + ") expected '" +
                                             expected[r][c] + "', contrast " + std::to_string(k) +
                                             ", threshold " + std::to_string(threshold));
        }
    return reading;
}

// The slab's board, a rectangle in the scene: interpolated in the world, then projected.
Vec slabPanel(double across, double down) {
    const Vec topLeft{-2, 5, -3.5}, topRight{3, 5, -3.5}, bottomLeft{-2, 1, -3}, bottomRight{3, 1, -3};
    return toWindow(lerp(lerp(topLeft, topRight, across), lerp(bottomLeft, bottomRight, across), down));
}

// The overlay, 200 by 150 pixels at the upper right.
Vec overlayPanel(double across, double down) {
    return {300 + 200 * across, 150 * down, 0};
}

// "o" after the first turn, the spawn two seconds later, and the box's ride on to belt position
// 5.82, a unit and a half past the hood's open end, in frames of a slow machine.
SessionScript rideOutOfTheHood(unsigned int seed, std::string& console) {
    SessionScript script = startScript(seed, scriptStartMs);
    GameDraws draws(seed);
    playTurns(script, 1, waitFrameMs);
    pressKey(script, 'o');
    console = "Started\ntext-0.ppm Works\n" +
              orderLines(static_cast<int>(script.wallMs - scriptStartMs), {drawOrderItem(draws)}, 2000);
    playTurns(script, 3, waitFrameMs);  // 2000 ms of countdown run out in the third
    console += spawnLines(0, drawSpawnDelay(draws, 1));
    playTurns(script, 5, waitFrameMs);
    return script;
}

TEST(RenderGame, AfterOAndASpawnTheBoxRidesTheBeltAndTheSlabShowsTheOrder) {
    std::string console;
    const std::string path = writeScript(rideOutOfTheHood(20261230u, console), "ride");
    GameProcess game;
    const bool replayed = startHeldReplay(game, path);
    unlink(path.c_str());
    ASSERT_TRUE(replayed) << "the replay did not reach its end: " << game.errors;
    EXPECT_EQ(consoleText(game), console);
    EXPECT_EQ(divergenceLines(game.errors), std::vector<std::string>());
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    ConsoleOrder order;
    ASSERT_TRUE(readOrderLines(game, order)) << "no order after \"o\"";
    ASSERT_EQ(order.items.size(), 1u);
    ASSERT_TRUE(waitForLine(game, "Burger spawned in slot 0"));

    // The held frame: the box over the belt, out of the hood.
    Image shot;
    ASSERT_TRUE(takeShot(game, shot));
    ASSERT_EQ(shot.width, 500);
    ASSERT_EQ(shot.height, 500);
    const Blob box = boxOnBelt(shot);
    EXPECT_GT(box.x, toWindow({-2.5, 0, 0}).x);
    savePpm(shot, "render_game_test.ppm");
    ASSERT_GT(box.count, 400) << "no box over the belt; the last frame is in render_game_test.ppm";
    // Its middle lies on the belt, between the hood's open end and the end of the belt.
    const Vec nearEdge = toWindow({0, 0, 1.5}), farEdge = toWindow({0, 0, -1.5});
    EXPECT_GT(box.y, farEdge.y - 20);
    EXPECT_LT(box.y, nearEdge.y);
    EXPECT_GT(box.x, toWindow({-4, 0, 0}).x);
    EXPECT_LT(box.x, toWindow({8, 0, 0}).x);
    // The burger is in it: the patty's brown, seen from above, next to the box's walls.
    int patty = 0;
    for (int y = static_cast<int>(box.y) - 40; y <= static_cast<int>(box.y) + 40; ++y)
        for (int x = static_cast<int>(box.x) - 40; x <= static_cast<int>(box.x) + 40; ++x)
            patty += pattyColoured(shot.at(x, y)) ? 1 : 0;
    EXPECT_GT(patty, 100) << "no burger in the box";

    const std::vector<std::string> board = expectedBoard(order.items[0]);
    const Reading slab = readPanel(shot, slabPanel, board, true);
    EXPECT_GT(slab.cellsRead, 150) << "too much of the slab is hidden";
    EXPECT_TRUE(slab.mismatches.empty()) << slab.mismatches.size() << " slab cells read wrong, first "
                                         << (slab.mismatches.empty() ? "" : slab.mismatches[0]);
    const Reading overlay = readPanel(shot, overlayPanel, board, false);
    EXPECT_EQ(overlay.cellsRead, 176);
    EXPECT_TRUE(overlay.mismatches.empty()) << overlay.mismatches.size() << " overlay cells read wrong, first "
                                            << (overlay.mismatches.empty() ? "" : overlay.mismatches[0]);

    // Glyph by glyph, the overlay reads as the order (row 1 carries the running countdown).
    std::vector<Image> glyphs;
    std::string missing;
    ASSERT_TRUE(loadGlyphImages(glyphs, missing)) << missing;
    for (int row : {0, 2, 3, 4, 5, 10})
        EXPECT_EQ(readOverlayRow(shot, glyphs, row), board[row]) << "overlay row " << row;

    ASSERT_TRUE(pressEscape(game));  // the held replay ends on the press, with 0 when nothing diverged
    EXPECT_EQ(waitForExit(game), 0);
    stopGame(game);
}

}  // namespace
