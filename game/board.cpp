// board - what the player reads on the slab and the overlay.
#include "game/board.h"

#include <cstdio>
#include <cstring>

#include "game/game_state.h"

namespace {

// The toppings named on the topping lines, in their fixed order, and the console names of all five.
struct ToppingName {
    uint8_t OrderItem::*flag;
    const char* boardWord;  // nullptr: shown on the title line instead
    const char* consoleLine;
};

const ToppingName toppingNames[] = {
    {&OrderItem::lettuce, "LETTUCE", "Lettuce\n"},
    {&OrderItem::pickles, "PICKLES", "Pickles\n"},
    {&OrderItem::mayo, nullptr, "Mayo\n"},
    {&OrderItem::mustard, "MUSTARD", "Mustard\n"},
    {&OrderItem::ketchup, "KETCHUP", "Ketchup\n"},
};

GlyphCode& cell(int row, int column) {
    return game.boardGrid[row * boardStride + column];
}

void printItem(int index, const OrderItem& item) {
    std::printf("Burger %d\n", index);
    for (const ToppingName& topping : toppingNames)
        if (item.*topping.flag == 1)
            std::printf("%s", topping.consoleLine);
}

// Title line, then the wanted board words two to a line, each line after one blank cell.
void writeItemBlock(int index, const OrderItem& item) {
    const int titleRow = 3 * index + 2;
    char title[20];
    std::snprintf(title, sizeof title, "BURGER %d%s", index + 1, item.mayo == 1 ? " MAYO" : "");
    writeBoardRow(titleRow, title);

    char lines[2][20] = {" ", " "};
    int named = 0;
    for (const ToppingName& topping : toppingNames) {
        if (topping.boardWord == nullptr || item.*topping.flag != 1)
            continue;
        char* line = lines[named / 2];
        if (named % 2 == 1)
            std::strcat(line, " ");
        std::strcat(line, topping.boardWord);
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
