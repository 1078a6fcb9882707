// A whole game played with the mouse, as a player would: the real game in its own window under
// Xvfb, clicks through xdotool at the screen places of the tiles and the riding burger, the
// console read line by line, and the order board read off the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "assets/ppm_reader.h"
#include "support/game_process.h"
#include "support/startup_camera.h"
#include "support/window_shot.h"

#ifndef QUENDRA_TEXTURE_DIR
#error "QUENDRA_TEXTURE_DIR must name the folder the game reads its images from"
#endif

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

ScreenPoint tileCentre(int name) {
    return project({-2 + 1.7 * (name - 3), 0, 3});
}

// The middle of the burger in the box riding the belt, x = position - 7.
ScreenPoint burgerAt(double position) {
    return project({position - 7, 0.45, 0});
}

// [SECTION] The order board as the screen shows it

const int glyphCount = 38;  // 0-9, blank, A-Z, check mark

char glyphChar(int code) {
    if (code < 10)
        return static_cast<char>('0' + code);
    if (code == 10)
        return ' ';
    if (code < 37)
        return static_cast<char>('A' + code - 11);
    return '*';
}

std::string glyphFile(int code) {
    if (code < 10)
        return "text-" + std::string(1, glyphChar(code)) + ".ppm";
    if (code == 10)
        return "text-space.ppm";
    if (code < 37)
        return "text-" + std::string(1, glyphChar(code)) + ".ppm";
    return "check.ppm";
}

struct Image {
    int width = 0, height = 0;
    std::vector<double> grey;  // one brightness per pixel, rows from the top
    double at(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
};

bool readImage(const std::string& path, Image& image) {
    int channels = 0;
    unsigned char* pixels = readPpm(path.c_str(), image.width, image.height, channels);
    if (pixels == nullptr)
        return false;
    image.grey.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.grey.size(); ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += pixels[i * channels + c];
        image.grey[i] = sum / channels;
    }
    delete[] pixels;
    return true;
}

// The game's window in grey levels, the mean of red, green and blue.
bool screenshot(const GameProcess& game, Image& image) {
    Shot shot;
    if (!takeShot(game, shot) || shot.width != 500 || shot.height != 500)
        return false;
    image.width = shot.width;
    image.height = shot.height;
    image.grey.resize(static_cast<size_t>(shot.width) * shot.height);
    for (size_t i = 0; i < image.grey.size(); ++i)
        image.grey[i] = (shot.rgb[3 * i] + shot.rgb[3 * i + 1] + shot.rgb[3 * i + 2]) / 3.0;
    return true;
}

// The overlay covers x 300 to 500 and the top 150 rows of the window: 16 x 11 cells.
const double cellWidth = 200.0 / 16, cellHeight = 150.0 / 11;

// The glyph's mean brightness over the part of it that one screen pixel of the cell shows.
double glyphUnder(const Image& glyph, double s0, double s1, double t0, double t1) {
    const int x0 = static_cast<int>(s0 * glyph.width), x1 = static_cast<int>(std::ceil(s1 * glyph.width));
    const int y0 = static_cast<int>(t0 * glyph.height), y1 = static_cast<int>(std::ceil(t1 * glyph.height));
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1 && y < glyph.height; ++y)
        for (int x = x0; x < x1 && x < glyph.width; ++x, ++n)
            sum += glyph.at(x, y);
    return n ? sum / n : 0;
}

// The glyph that explains a cell best when the lit colour scales it: the smallest residual
// of screen = k x glyph over the cell's inner pixels.
int readCell(const Image& shot, const std::vector<Image>& glyphs, int row, int column) {
    const double left = 300 + column * cellWidth, top = row * cellHeight;
    std::vector<double> screen;
    std::vector<std::vector<double>> expected(glyphs.size());
    for (int y = static_cast<int>(top) + 1; y + 1 < top + cellHeight; ++y)
        for (int x = static_cast<int>(left) + 1; x + 1 < left + cellWidth; ++x) {
            screen.push_back(shot.at(x, y));
            const double s0 = (x - left) / cellWidth, s1 = (x + 1 - left) / cellWidth;
            const double t0 = (y - top) / cellHeight, t1 = (y + 1 - top) / cellHeight;
            for (size_t g = 0; g < glyphs.size(); ++g)
                expected[g].push_back(glyphUnder(glyphs[g], s0, s1, t0, t1));
        }
    int best = -1;
    double bestResidual = 0;
    for (size_t g = 0; g < glyphs.size(); ++g) {
        double ss = 0, sg = 0, gg = 0;
        for (size_t i = 0; i < screen.size(); ++i) {
            ss += screen[i] * screen[i];
            sg += screen[i] * expected[g][i];
            gg += expected[g][i] * expected[g][i];
        }
        const double residual = gg > 0 ? ss - sg * sg / gg : ss;
        if (best < 0 || residual < bestResidual) {
            best = static_cast<int>(g);
            bestResidual = residual;
        }
    }
    return best;
}

std::string readBoardRow(const Image& shot, const std::vector<Image>& glyphs, int row) {
    std::string text;
    for (int column = 0; column < 16; ++column)
        text += glyphChar(readCell(shot, glyphs, row, column));
    return text;
}

// [SECTION] The player

class MouseGame : public testing::Test {
protected:
    void SetUp() override {
        for (int code = 0; code < glyphCount; ++code) {
            Image glyph;
            ASSERT_TRUE(readImage(std::string(QUENDRA_TEXTURE_DIR) + "/" + glyphFile(code), glyph)) << glyphFile(code);
            glyphs.push_back(glyph);
        }
    }
    void TearDown() override { stopGame(player); }

    std::string expectLine(int timeoutMs = 20000) {
        std::string line;
        EXPECT_TRUE(nextLine(player, line, timeoutMs)) << "no console line within " << timeoutMs << " ms";
        return line;
    }

    // Skips the belt's own lines up to the pick line of one click, which must name the object
    // clicked, and the line of condiment application that follows it at once.
    void expectPick(int name, const std::string& answer) {
        std::string line;
        while (nextLine(player, line, 5000)) {
            if (line.rfind("Name of hit texture: ", 0) != 0)
                continue;
            EXPECT_EQ(line, "Name of hit texture: " + std::to_string(name));
            EXPECT_EQ(expectLine(1000), answer);
            return;
        }
        ADD_FAILURE() << "the click on " << name << " picked nothing";
    }

    // Reads rows of the board off the screen until they show the texts, or time runs out.
    bool boardShows(int row, const std::string& text, std::string& seen, int timeoutMs = 5000) {
        const Clock::time_point start = Clock::now();
        do {
            Image shot;
            if (!screenshot(player, shot))
                return false;
            seen = readBoardRow(shot, glyphs, row);
            if (seen == text)
                return true;
            pumpOutput(player, 100);
        } while (secondsSince(start) * 1000 < timeoutMs);
        return false;
    }

    GameProcess player;
    std::vector<Image> glyphs;
};

const char* const toppingLines[] = {"Lettuce", "Pickles", "Mayo", "Mustard", "Ketchup"};  // tiles 3 to 7
const int topBunTile = 8;

TEST_F(MouseGame, ServeOneBurgerThenWasteThree) {
    const Vec lettuce = toWindow({-2, 0, 3});  // the lettuce tile, where the start-up camera shows it
    ASSERT_NEAR(lettuce.x, 184.7, 0.1);
    ASSERT_NEAR(lettuce.y, 389.8, 0.1);

    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    ASSERT_TRUE(sendKey(player, "o"));

    // The order: one burger and the toppings it wants, in their fixed order.
    const std::string orderLine = expectLine();
    ASSERT_TRUE(std::regex_match(orderLine, std::regex("Burger order at [0-9]+ has 1 items"))) << orderLine;
    ASSERT_EQ(expectLine(), "Burger 0");
    std::vector<int> wanted;
    for (std::string line = expectLine(); line != "Spawn delay time to next burger 2000"; line = expectLine()) {
        int tile = 3;
        while (tile < 8 && line != toppingLines[tile - 3])
            ++tile;
        ASSERT_LT(tile, 8) << "not a topping line: " << line;
        wanted.push_back(tile);
    }
    wanted.push_back(topBunTile);  // last, since a burger with its top bun takes nothing more

    ASSERT_TRUE(waitForLine(player, "Burger spawned in slot 0", 10000));
    const Clock::time_point spawned = Clock::now();

    // Build it while it rides: a tile, then the burger where it is now, one item per click.
    // The first item goes on while the box is still under the hood's roof (its open end is at
    // position 3): the roof carries no name, so it does not stand in the way.
    double firstBurgerClick = -1;
    for (int tile : wanted) {
        const ScreenPoint tilePlace = tileCentre(tile);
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
    EXPECT_EQ(expectLine(), "Order fulfilled");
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
