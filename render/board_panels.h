// board_panels - the order board on the slab in the scene and as an overlay on the screen.
#pragma once

// Lays rows x columns of boardGrid over the area of the four corners
// (bottom left, top left, top right, bottom right), one textured quad per cell.
void drawGlyphGrid(const double corners[4][3], int rows, int columns);

// The metal slab behind the belt and the board on it.
void drawBoardSlab();

// The board at the upper right of the window; drawn with the identity modelview matrix.
void drawBoardOverlay();
