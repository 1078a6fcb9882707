// board_panels - the order board on the slab in the scene and on the screen, through one grid routine.
#include "render/board_panels.h"

#include <GL/glu.h>

#include "assets/textures.h"
#include "game/game_state.h"
#include "game/window_size.h"
#include "render/render_state.h"
#include "render/selection_list.h"

namespace {

struct SlabCorner {
    float s, t;
    double point[3];
};

// Corners here always run bottom left, top left, top right, bottom right (corner order). The slab
// leans back, its image a quarter turn round.
const SlabCorner slabCorners[4] = {
    {1, 1, {-2.1, 0.9, -3.01}},
    {0, 1, {-2.1, 5.1, -3.53}},
    {0, 0, {3.1, 5.1, -3.53}},
    {1, 0, {3.1, 0.9, -3.01}},
};

// The board on the slab, a little in front of it and 0.1 inside its edges.
const double slabBoardCorners[4][3] = {{-2, 1, -3}, {-2, 5, -3.5}, {3, 5, -3.5}, {3, 1, -3}};

// Window points of the screen copy (origin bottom left), 200 by 150 at the upper right of the
// designed window, in corner order.
const double overlayWidth = 200, overlayHeight = 150;
const double overlayLeft = windowWidth - overlayWidth, overlayBottom = windowHeight - overlayHeight;
const double overlayWindowCorners[4][2] = {
    {overlayLeft, overlayBottom}, {overlayLeft, windowHeight}, {windowWidth, windowHeight}, {windowWidth, overlayBottom}};
const double overlayDepth = 0.1;

// Glyph texture coordinates in corner order, the image's top row at the top of the cell.
const float cellTexCoords[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// Grid point (k, m): row line k from the top edge, m cells from the left edge; bilinear in the corners.
void gridPoint(const double corners[4][3], int rows, int columns, int k, int m, double point[3]) {
    for (int i = 0; i < 3; ++i) {
        const double leftStep = (corners[0][i] - corners[1][i]) / rows;
        const double rightStep = (corners[3][i] - corners[2][i]) / rows;
        const double left = corners[1][i] + k * leftStep;
        const double right = corners[2][i] + k * rightStep;
        point[i] = left + m * (right - left) / columns;
    }
}

// The cell's corners, in corner order.
void cellCorners(const double corners[4][3], int rows, int columns, int r, int c, double cell[4][3]) {
    gridPoint(corners, rows, columns, r + 1, c, cell[0]);
    gridPoint(corners, rows, columns, r, c, cell[1]);
    gridPoint(corners, rows, columns, r, c + 1, cell[2]);
    gridPoint(corners, rows, columns, r + 1, c + 1, cell[3]);
}

void drawCell(const double corners[4][3], int rows, int columns, int r, int c) {
    double cell[4][3];
    cellCorners(corners, rows, columns, r, c, cell);
    glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, game.textures[game.boardGrid[r * boardStride + c]]);
        glColor4d(1, 1, 1, 1);
        glBegin(GL_QUADS);
            for (int i = 0; i < 4; ++i) {
                glTexCoord2f(cellTexCoords[i][0], cellTexCoords[i][1]);
                glVertex3dv(cell[i]);
            }
        glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The same cells for a compiled selection pass, where glyphs cannot matter: one shape of bare quads.
void drawCellsForSelection(const double corners[4][3], int rows, int columns) {
    glBegin(GL_QUADS);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                double cell[4][3];
                cellCorners(corners, rows, columns, r, c, cell);
                for (const double* point : cell)
                    glVertex3dv(point);
            }
    glEnd();
    separateShapes();
}

// The overlay for a compiled selection pass: the one quad that its cells tile, at one depth of the
// window, so the hit records are those of the cells (docs/performance.md says why).
void drawOverlayForSelection(const double corners[4][3]) {
    glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i)
            glVertex3dv(corners[i]);
    glEnd();
    separateShapes();
}

}  // namespace

void drawGlyphGrid(const double corners[4][3], int rows, int columns) {
    if (renderState.compilingSelectionList) {
        drawCellsForSelection(corners, rows, columns);
        return;
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            drawCell(corners, rows, columns, r, c);
}

void drawBoardSlab() {
    bindTexture(textureMetal);
        glBegin(GL_QUADS);
            for (const SlabCorner& corner : slabCorners) {
                glTexCoord2f(corner.s, corner.t);
                glVertex3dv(corner.point);
            }
        glEnd();
    glDisable(GL_TEXTURE_2D);
    drawGlyphGrid(slabBoardCorners, boardRows, boardColumns);
}

// Unprojects fixed window points through whatever matrices are current, so the copy stays on the screen.
void drawBoardOverlay() {
    glGetDoublev(GL_MODELVIEW_MATRIX, game.overlayModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, game.overlayProjection);
    glGetIntegerv(GL_VIEWPORT, game.overlayViewport);
    double corners[4][3];
    for (int i = 0; i < 4; ++i)
        gluUnProject(overlayWindowCorners[i][0], overlayWindowCorners[i][1], overlayDepth, game.overlayModelview,
                     game.overlayProjection, game.overlayViewport, &corners[i][0], &corners[i][1], &corners[i][2]);
    if (renderState.compilingSelectionList)
        drawOverlayForSelection(corners);
    else
        drawGlyphGrid(corners, boardRows, boardColumns);
}
