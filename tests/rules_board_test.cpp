// The order board: the row writer's character rules, number digits and the refreshed layout.
#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "support/board_text.h"
#include "support/captured_output.h"
#include "support/fake_clock.h"
#include "support/scripted_random.h"

namespace {

// Exercises the board writers by filling the global game state, running one writer and comparing
// glyph cells or whole rows of text. The fixture resets that state before each test, but the table
// loops inside a test share it, so every row sets the fields it depends on. Refresh tests capture
// standard output from the same call that fills the grid, so console lines and board rows can both
// be checked for one state.
GlyphCode& cell(int row, int column) {
    return game.boardGrid[row * boardStride + column];
}

// A row shows 16 columns although its cells lie boardStride apart, which is 18.
const std::string blankRow(16, ' ');

// Pads a row's expected text with blanks to 16 columns.
std::string padded(const std::string& text) {
    // The text must be at most 16 characters: a longer one wraps the unsigned subtraction and the
    // string constructor throws. "ORDER 007" has 9 characters and gains 7 blanks.
    return text + std::string(16 - text.size(), ' ');
}

class BoardTest : public testing::Test {
protected:
    void SetUp() override {
        // Some tests lean on this reset: the one for an order of no burgers never sets orderSize
        // or orderNumber and expects 0 for both.
        game = GameState{};
        setElapsedMs(0);
        scriptDraws({});
    }

    // Refreshes the board and returns what it printed.
    std::string refresh() {
        return stdoutOf(refreshBoard);
    }
};

// writeBoardRow on a row that holds the glyph 37 in every cell, columns 16 and 17 included.
struct RowCase {
    const char* name;
    const char* text;
    // One entry for each grid column. An entry left out would become 0, the glyph of the digit 0,
    // so each row spells out all 18.
    GlyphCode expected[18];
};

const GlyphCode k = glyphCheck;

// Digits are their own codes, a blank is 10 and A to Z run from 11 to 36, so P is 11 + 15 = 26.
// The literal holding the two high bytes is split before the E because the hex escape would
// otherwise take the E as another digit.
const RowCase rowCases[] = {
    {"capitals A and Z", "AZ", {11, 36, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"digits", "0189", {0, 1, 8, 9, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"blank", " B ", {10, 12, 10, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"lower case keeps its cell", "abz", {k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"punctuation keeps its cell but takes its column", "A-B.!C", {11, k, 12, k, k, 13, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"characters beyond 7-bit ASCII keep their cells", "\xc3\xa9" "E", {k, k, 15, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"letters just outside A-Z and 0-9", "@[/:`{", {k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"empty text changes nothing", "", {k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
    {"cut after the 16th character", "ABCDEFGHIJKLMNOPQRS",
     {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, k, k}},
    {"a 16-character text fills the row", "PRESS O TO START",
     {26, 28, 15, 29, 29, 10, 25, 10, 30, 25, 10, 29, 30, 11, 28, 30, k, k}},
};

TEST_F(BoardTest, WriteBoardRowStoresOnlyCapitalsDigitsAndBlanks) {
    for (const RowCase& row : rowCases) {
        SCOPED_TRACE(row.name);
        // The whole grid is refilled for each case with a glyph that none of the texts can
        // produce, so a cell that was written stands out from one that was kept.
        for (GlyphCode& g : game.boardGrid)
            g = glyphCheck;
        writeBoardRow(4, row.text);
        // Running to the full stride also covers columns 16 and 17. Uncut, the 19-letter text
        // would put Q and R there and S in the first cell of row 5.
        for (int column = 0; column < boardStride; ++column)
            EXPECT_EQ(cell(4, column), row.expected[column]) << "column " << column;
        // Neighbouring rows are never touched.
        for (int column = 0; column < boardStride; ++column) {
            EXPECT_EQ(cell(3, column), glyphCheck);
            EXPECT_EQ(cell(5, column), glyphCheck);
        }
    }
}

struct DigitsCase {
    int value, count;
    const char* shown;
};

// The shown digits are the value modulo ten to the count: 1234 in three digits gives 234, and
// 100000 in five gives 00000.
const DigitsCase digitsCases[] = {
    {7, 3, "007"}, {1234, 3, "234"}, {999, 3, "999"}, {1000, 3, "000"}, {4, 2, "04"},
    {455, 5, "00455"}, {100000, 5, "00000"}, {2000, 5, "02000"}, {98765, 5, "98765"}, {0, 2, "00"},
};

TEST_F(BoardTest, NumbersShowLeadingZerosAndDropHigherDigits) {
    for (const DigitsCase& row : digitsCases) {
        SCOPED_TRACE(row.value);
        for (GlyphCode& g : game.boardGrid)
            g = glyphBlank;
        // Column 15 is where the last digit goes, and the others extend to its left: three digits
        // take columns 13 to 15.
        writeBoardDigits(2, 15, row.count, row.value);
        EXPECT_EQ(rowText(2), padded(std::string(16 - row.count, ' ') + row.shown));
    }
}

// One item of a one-burger order as the board shows it.
struct BlockCase {
    const char* name;
    // The flags run lettuce, pickles, mayonnaise, mustard, ketchup, then served.
    OrderItem item;
    const char* title;
    const char* firstLine;
    const char* secondLine;
};

// Mayonnaise goes on the title row. The other wanted toppings fill the two lines below in pairs,
// without gaps, so lettuce, mustard and ketchup give two on the first line and one on the second.
// The first column is kept for the served mark, read back as #, which appears even when that line
// has no topping.
const BlockCase blockCases[] = {
    {"nothing wanted", {0, 0, 0, 0, 0, 0}, "BURGER 1", "", ""},
    {"mayonnaise only", {0, 0, 1, 0, 0, 0}, "BURGER 1 MAYO", "", ""},
    {"mayonnaise only, served", {0, 0, 1, 0, 0, 1}, "BURGER 1 MAYO", "#", ""},
    {"all five", {1, 1, 1, 1, 1, 0}, "BURGER 1 MAYO", " LETTUCE PICKLES", " MUSTARD KETCHUP"},
    {"all five, served", {1, 1, 1, 1, 1, 1}, "BURGER 1 MAYO", "#LETTUCE PICKLES", " MUSTARD KETCHUP"},
    {"lettuce, mustard, ketchup", {1, 0, 0, 1, 1, 0}, "BURGER 1", " LETTUCE MUSTARD", " KETCHUP"},
    {"ketchup only", {0, 0, 0, 0, 1, 0}, "BURGER 1", " KETCHUP", ""},
    {"pickles and ketchup, served", {0, 1, 0, 0, 1, 1}, "BURGER 1", "#PICKLES KETCHUP", ""},
    {"pickles, mayonnaise, mustard", {0, 1, 1, 1, 0, 0}, "BURGER 1 MAYO", " PICKLES MUSTARD", ""},
};

TEST_F(BoardTest, EachItemShowsItsTitleAndToppingLines) {
    for (const BlockCase& row : blockCases) {
        SCOPED_TRACE(row.name);
        game.orderSize = 1;
        game.level = 1;
        game.orderItems[0] = row.item;
        refresh();
        EXPECT_EQ(rowText(2), padded(row.title));
        EXPECT_EQ(rowText(3), padded(row.firstLine));
        // The state carries over between cases, so this also needs the refresh to clear old text:
        // "ketchup only" follows a case that left KETCHUP in this row.
        EXPECT_EQ(rowText(4), padded(row.secondLine));
        for (int r = 5; r < boardRows; ++r)
            EXPECT_EQ(rowText(r), blankRow) << "row " << r;
    }
}

// Block i starts at row 2 + 3 x i, so the three titles stand in rows 2, 5 and 8. The middle item
// wants nothing, yet its two topping rows stay reserved.
TEST_F(BoardTest, ARefreshedBoardShowsLevelScoreOrderAndEveryBlock) {
    game.orderSize = 3;
    game.level = 4;
    game.score = 455;
    game.orderNumber = 7;
    game.orderItems[0] = {1, 0, 1, 0, 0, 1};
    game.orderItems[1] = {0, 0, 0, 0, 0, 0};
    game.orderItems[2] = {1, 1, 0, 1, 1, 0};
    game.boardGrid[1 * boardStride + 16] = 5;  // columns 16 and 17 belong to no writer
    game.boardGrid[10 * boardStride + 17] = 6;
    game.boardGrid[5 * boardStride + 0] = 20;  // an old prompt goes
    for (int column = 11; column < 16; ++column)
        cell(1, column) = 3;  // and so do the countdown digits until the next tick
    refresh();
    const char* expected[boardRows] = {
        "LVL04 SCORE00455", "ORDER 007",       "BURGER 1 MAYO", "#LETTUCE", "", "BURGER 2", "", "",
        "BURGER 3",         " LETTUCE PICKLES", " MUSTARD KETCHUP",
    };
    for (int r = 0; r < boardRows; ++r)
        EXPECT_EQ(rowText(r), padded(expected[r])) << "row " << r;
    // The refresh may blank only the 16 visible columns; clearing by the full stride would lose
    // these two values.
    EXPECT_EQ(game.boardGrid[1 * boardStride + 16], 5);
    EXPECT_EQ(game.boardGrid[10 * boardStride + 17], 6);
}

struct HeaderCase {
    int level, score, orderNumber;
    const char* row0;
    const char* row1;
};

// The level has two digits, the score five and the order number three, so level 1000 shows 00 and
// order 1234 shows 234.
const HeaderCase headerCases[] = {
    {4, 455, 7, "LVL04 SCORE00455", "ORDER 007"},
    {1, 0, 1234, "LVL01 SCORE00000", "ORDER 234"},
    {1000, 100000, 999, "LVL00 SCORE00000", "ORDER 999"},
    {12, 1234, 1000, "LVL12 SCORE01234", "ORDER 000"},
};

TEST_F(BoardTest, LevelScoreAndOrderNumberShowTheirLastDigits) {
    for (const HeaderCase& row : headerCases) {
        SCOPED_TRACE(row.row0);
        game.orderSize = 1;
        game.level = row.level;
        game.score = row.score;
        game.orderNumber = row.orderNumber;
        refresh();
        // This row needs no padding, as "LVL04 SCORE00455" already fills all 16 columns.
        EXPECT_EQ(rowText(0), row.row0);
        EXPECT_EQ(rowText(1), padded(row.row1));
    }
}

TEST_F(BoardTest, AnOrderOfNoBurgersLeavesTheLevelRowBlank) {
    // Level and score are nonzero so that a header drawn by mistake would show up in row 0.
    game.level = 1;
    game.score = 300;
    game.spawnCountdown = 2000;
    game.orderItems[0] = {1, 1, 1, 1, 1, 1};  // stale: never shown
    // No block is drawn over row 5 in an empty order, so only the refresh's own blanking can
    // remove this prompt.
    writeBoardRow(5, "PRESS O TO START");
    EXPECT_EQ(refresh(), "Burger order at 0 has 0 items\nSpawn delay time to next burger 2000\n");
    EXPECT_EQ(rowText(0), blankRow);
    EXPECT_EQ(rowText(1), padded("ORDER 000"));
    for (int r = 2; r < boardRows; ++r)
        EXPECT_EQ(rowText(r), blankRow) << "row " << r;
}

TEST_F(BoardTest, BlocksBeyondTheOrderSizeStayBlank) {
    game.orderSize = 1;
    game.level = 1;
    game.orderItems[0] = {0, 0, 0, 0, 1, 0};
    // Both items past the order size want everything, so a loop running too far would show in rows
    // 5 to 10 and in the console text.
    game.orderItems[1] = {1, 1, 1, 1, 1, 1};
    game.orderItems[2] = {1, 1, 1, 1, 1, 0};
    EXPECT_EQ(refresh(), "Burger order at 0 has 1 items\nBurger 0\nKetchup\nSpawn delay time to next burger 0\n");
    for (int r = 5; r < boardRows; ++r)
        EXPECT_EQ(rowText(r), blankRow) << "row " << r;
}

TEST_F(BoardTest, RefreshPrintsTheOrderLineByLine) {
    game.orderSize = 2;
    game.level = 1;
    game.orderStartTime = 31337;
    game.spawnCountdown = 9876;
    game.orderItems[0] = {1, 0, 1, 0, 0, 0};
    // The served flag is set here but adds nothing to the console, where the item prints just its
    // topping.
    game.orderItems[1] = {0, 0, 0, 0, 1, 1};
    EXPECT_EQ(refresh(),
              "Burger order at 31337 has 2 items\n"
              "Burger 0\nLettuce\nMayo\n"
              "Burger 1\nKetchup\n"
              "Spawn delay time to next burger 9876\n");
    // With the size cut to 1, the second item still holds its ketchup but must no longer be
    // printed.
    game.orderSize = 1;
    game.orderItems[0] = {1, 1, 1, 1, 1, 0};
    // A negative countdown is printed as it stands, with its sign, not clamped to zero.
    game.spawnCountdown = -250;
    EXPECT_EQ(refresh(),
              "Burger order at 31337 has 1 items\n"
              "Burger 0\nLettuce\nPickles\nMayo\nMustard\nKetchup\n"
              "Spawn delay time to next burger -250\n");
}

}  // namespace
