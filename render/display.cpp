// display - one whole frame: screen-fixed items first, then the scene through the camera.
#include "render/display.h"

#include <GL/glut.h>

#include "game/game_state.h"
#include "input/picking.h"
#include "render/board_panels.h"
#include "render/burger_box.h"
#include "render/fixtures.h"
#include "render/selection_list.h"

namespace {

// Each segment from its outer to its inner end, in the plane z = -0.2 of eye space.
const double crosshairSegments[4][2][3] = {
    {{-0.006, 0, -0.2}, {-0.0015, 0, -0.2}},
    {{0.006, 0, -0.2}, {0.0015, 0, -0.2}},
    {{0, 0.006, -0.2}, {0, 0.0015, -0.2}},
    {{0, -0.006, -0.2}, {0, -0.0015, -0.2}},
};

void drawScene() {
    glMultMatrixd(game.cameraMatrix);
    glRotated(game.sceneSpin, 0, 1, 0);
    glColor4d(0.5, 0.5, 0.5, 1);
    drawWireCube(100);
    glPushMatrix();
        drawFixtures();
    glPopMatrix();
    drawBoardSlab();
    for (int i = 0; i < slotCount; ++i) {
        glPushMatrix();
            if (game.slots[i].position >= 0)
                drawBurgerSlot(i);
        glPopMatrix();
    }
}

// Everything a frame draws, screen-fixed items first, then the scene through the camera.
void drawFrame() {
    glLoadIdentity();
    if (game.mouseLook)
        drawCrosshair();
    if (game.level <= 2)
        drawBoardOverlay();
    drawScene();
}

// Ends a selection pass: restores the projection, counts the hits and hands them to picking.
void finishPick() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    game.hitCount = glRenderMode(GL_RENDER);
    resolvePick(game.hitCount, game.selectBuffer);
    game.pickPending = 0;
    glutPostRedisplay();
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

void handleDisplay() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (game.pickPending)
        beginPick();
    if (game.pickPending)
        drawSelectionFrame(drawFrame);
    else
        drawFrame();
    if (game.pickPending)
        finishPick();
    else
        glutSwapBuffers();
}
