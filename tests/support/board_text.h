// board_text - the order board's stored cells as text, for comparing rows in tests.
#pragma once

#include <string>

// Columns 0 to 15 of a row of game.boardGrid: A-Z, 0-9, blank, '#' for the check mark, '?' for anything else.
std::string rowText(int row);
