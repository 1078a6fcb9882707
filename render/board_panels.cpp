// board_panels - the order board on the slab and on the screen.
#include "render/board_panels.h"

void drawGlyphGrid(const double[4][3], int, int) {}
void drawBoardSlab() {}
void drawBoardOverlay() {}
