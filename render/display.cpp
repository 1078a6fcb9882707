// display - one whole frame: screen-fixed items first, then the scene through the camera.
#include "render/display.h"

#include <GL/glu.h>

#include <cstring>

#include "game/game_state.h"
#include "game/window_size.h"
#include "render/board_panels.h"
#include "render/burger_box.h"
#include "render/fixtures.h"
#include "render/perspective.h"
#include "render/render_state.h"
#include "render/selection_list.h"

namespace {

// Each segment from its outer to its inner end, in the plane z = -0.2 of eye space.
const double crosshairSegments[4][2][3] = {
    {{-0.006, 0, -0.2}, {-0.0015, 0, -0.2}},
    {{0.006, 0, -0.2}, {0.0015, 0, -0.2}},
    {{0, 0.006, -0.2}, {0, 0.0015, -0.2}},
    {{0, -0.006, -0.2}, {0, -0.0015, -0.2}},
};

void drawSceneCube() {
    drawWireCube(100);
}

void drawScene() {
    glMultMatrixd(game.cameraMatrix);
    glRotated(game.sceneSpin, 0, 1, 0);
    glColor4d(0.5, 0.5, 0.5, 1);
    drawFixedShape(drawSceneCube);
    glPushMatrix();
        drawFixedShape(drawFixtures);
    glPopMatrix();
    drawFixedShape(drawBoardSlab);  // fixed as a selection pass draws it, its glyphs left out
    for (int i = 0; i < slotCount; ++i) {
        glPushMatrix();
            if (game.slots[i].position >= 0)
                drawBurgerSlot(i);
        glPopMatrix();
    }
}

// Starts GL selection mode: the select buffer, an empty name stack, and a projection that keeps a
// one-pixel region at the click.
void beginSelection() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(selectBufferSize, game.selectBuffer);
    glRenderMode(GL_SELECT);
    glInitNames();

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(static_cast<double>(game.pickX), static_cast<double>(viewport[3] - game.pickY), 1.0, 1.0,
                  viewport);
    multiplyPerspective();
    glMatrixMode(GL_MODELVIEW);
}

// Ends GL selection mode: restores the projection and counts the hit records.
int endSelection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    return glRenderMode(GL_RENDER);
}

// Everything a frame draws, screen-fixed items first, then the scene through the camera.
void drawFrame() {
    glLoadIdentity();
    if (game.mouseLook)
        drawFixedShape(drawCrosshair);
    if (game.level <= 2)
        drawBoardOverlay();
    drawScene();
}

// One pass from the clear on: the frame, or a selection pass (from its compiled list) when a pick is pending.
void drawPass() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (game.pickPending) {
        beginSelection();
        drawSelectionFrame(drawFrame);
    } else {
        drawFrame();
    }
}

// What the warm-up puts on the belt: every stage of the box's path, and every topping.
struct WarmUpSlot {
    double position;
    uint8_t lettuce, pickles, mayo, mustard, ketchup, topBun;
};

const WarmUpSlot warmUpBelts[][slotCount] = {
    {{7, 1, 1, 1, 1, 1, 1}, {14.1, 1, 0, 1, 0, 1, 0}, {15, 0, 1, 0, 1, 0, 1}},   // open, closing, tipping
    {{7, 0, 0, 0, 0, 0, 0}, {15.9, 1, 1, 1, 1, 1, 0}, {18, 1, 1, 1, 1, 1, 1}},  // bare, resting, sliding away
};

// Where the start-up view shows the burger at position 7, so the warm-up's selection pass hits it
// as a click does: the middle column, 0.596 of the height down (298 of 500).
const int warmUpPickX = windowWidth / 2, warmUpPickY = static_cast<int>(0.596 * windowHeight + 0.5);

// The warm-up's board: every glyph, so that every texture is drawn once.
void fillWithEveryGlyph(BoardGrid& grid) {
    for (int cell = 0; cell < boardRows * boardStride; ++cell)
        grid[cell] = cell % (glyphCheck + 1);
}

}  // namespace

void drawCrosshair() {
    glColor4d(0.5, 1, 0, 1);
    for (const auto& segment : crosshairSegments) {
        glBegin(GL_LINES);
            glVertex3dv(segment[0]);
            glVertex3dv(segment[1]);
        glEnd();
    }
}

DisplayPass drawDisplayPass() {
    const bool selection = game.pickPending != 0;
    drawPass();
    if (!selection)
        return DisplayPass{false, 0};
    game.hitCount = endSelection();
    return DisplayPass{true, game.hitCount};
}

void warmUpDrawing() {
    GameState& saved = renderState.warmUpSaved;
    std::memcpy(static_cast<void*>(&saved), &game, sizeof game);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
        game.mouseLook = 1;
        game.level = 1;
        fillWithEveryGlyph(game.boardGrid);
        for (const auto& belt : warmUpBelts) {
            for (int i = 0; i < slotCount; ++i) {
                const WarmUpSlot& w = belt[i];
                game.slots[i] = BurgerSlot{w.position, w.lettuce, w.pickles, w.mayo, w.mustard, w.ketchup, w.topBun};
            }
            game.pickPending = 0;
            drawPass();
            game.pickPending = 1;
            game.pickX = warmUpPickX;
            game.pickY = warmUpPickY;
            drawPass();
            endSelection();
        }
        glFinish();  // the deferred rasterising runs too, not only the setup
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    std::memcpy(static_cast<void*>(&game), &saved, sizeof game);
}
