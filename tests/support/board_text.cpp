// board_text - reads game.boardGrid back as characters.
#include "support/board_text.h"

#include "game/game_state.h"

// Turns one row of the stored board into a string by testing each cell's code against the digit,
// blank, letter and check-mark codes in turn.
std::string rowText(int row) {
    std::string text;
    for (int column = 0; column < boardColumns; ++column) {
        // Rows start boardStride cells apart, however many columns are read.
        const GlyphCode g = game.boardGrid[row * boardStride + column];
        if (g >= 0 && g <= 9)
            text += static_cast<char>('0' + g);
        else if (g == glyphBlank)
            text += ' ';
        else if (g >= glyphLetterA && g < glyphLetterA + 26)
            text += static_cast<char>('A' + g - glyphLetterA);
        else if (g == glyphCheck)
            text += '#';
        else
            text += '?';
    }
    return text;
}
