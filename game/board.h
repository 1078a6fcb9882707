// board - the order board's text: the row writer, number digits and the full refresh.
#pragma once

// Writes text into a row from column 0: A-Z, 0-9 and blank store their glyph,
// any other character keeps its cell; at most 16 columns, a zero ends the text.
void writeBoardRow(int row, const char* text);

// Writes the digits of a non-negative value into a row, units in lastColumn,
// one cell per digit, leading zeros shown, higher digits dropped.
void writeBoardDigits(int row, int lastColumn, int digitCount, int value);

// Sets columns 0 to 15 of every row to the blank glyph.
void clearBoard();

// Rebuilds the whole board from the game state and prints the order.
void refreshBoard();
