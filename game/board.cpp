// board - what the player reads on the slab and the overlay.
#include "game/board.h"

#include <cstdio>
#include <cstring>

#include "game/game_state.h"
#include "game/toppings.h"

namespace {

GlyphCode& cell(int row, int column) {
    return game.boardGrid[row * boardStride + column];
}

void printItem(int index, const OrderItem& item) {
    std::printf("Burger %d\n", index);
    for (const Topping& topping : toppings)
        if (item.*topping.wanted == 1)
            std::printf("%s\n", topping.consoleName);
}

// One row's text: the board's columns and the terminating zero.
typedef char RowText[boardColumns + 1];

// Adds a word to a row's text, after a blank when asked; what would pass the last column is cut.
void appendWord(RowText& text, bool blankFirst, const char* word) {
    if (blankFirst)
        std::strncat(text, " ", sizeof(RowText) - 1 - std::strlen(text));
    std::strncat(text, word, sizeof(RowText) - 1 - std::strlen(text));
}

// The title, then each wanted topping that it names.
void writeTitle(int titleRow, int index, const OrderItem& item) {
    RowText title = "BURGER ";
    const char number[2] = {char('1' + index), '\0'};
    appendWord(title, false, number);
    for (const Topping& topping : toppings)
        if (topping.onTitleLine && item.*topping.wanted == 1)
            appendWord(title, true, topping.boardWord);
    writeBoardRow(titleRow, title);
}

// Title line, then the other wanted board words two to a line, each line after one blank cell.
void writeItemBlock(int index, const OrderItem& item) {
    const int titleRow = 3 * index + 2;
    writeTitle(titleRow, index, item);

    RowText lines[2] = {" ", " "};
    const int roomForWords = 4;  // two lines of two
    int named = 0;
    for (const Topping& topping : toppings) {
        if (topping.onTitleLine || item.*topping.wanted != 1 || named == roomForWords)
            continue;
        appendWord(lines[named / 2], named % 2 == 1, topping.boardWord);
        named += 1;
    }
    writeBoardRow(titleRow + 1, lines[0]);
    writeBoardRow(titleRow + 2, lines[1]);

    if (item.served == 1)
        cell(titleRow + 1, 0) = glyphCheck;
}

}  // namespace

void writeBoardRow(int row, const char* text) {
    for (int column = 0; column < boardColumns && text[column] != '\0'; ++column) {
        const char ch = text[column];
        if (ch >= 'A' && ch <= 'Z')
            cell(row, column) = glyphLetterA + (ch - 'A');
        else if (ch >= '0' && ch <= '9')
            cell(row, column) = ch - '0';
        else if (ch == ' ')
            cell(row, column) = glyphBlank;
    }
}

void writeBoardDigits(int row, int lastColumn, int digitCount, int value) {
    for (int k = 0; k < digitCount; ++k) {
        cell(row, lastColumn - k) = value % 10;
        value /= 10;
    }
}

void clearBoard() {
    for (int row = 0; row < boardRows; ++row)
        for (int column = 0; column < boardColumns; ++column)
            cell(row, column) = glyphBlank;
}

void refreshBoard() {
    const GameState& g = game;
    clearBoard();
    std::printf("Burger order at %d has %d items\n", g.orderStartTime, g.orderSize);
    writeBoardRow(1, "ORDER ");
    writeBoardDigits(1, 8, 3, g.orderNumber);
    for (int i = 0; i < g.orderSize; ++i) {
        printItem(i, g.orderItems[i]);
        writeItemBlock(i, g.orderItems[i]);
    }
    if (g.orderSize >= 1) {
        writeBoardRow(0, "LVL   SCORE");
        writeBoardDigits(0, 4, 2, g.level);
        writeBoardDigits(0, 15, 5, g.score);
    }
    std::printf("Spawn delay time to next burger %d\n", g.spawnCountdown);
}
