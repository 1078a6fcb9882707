// selection_list - a selection pass drawn from a display list, compiled just before it is called.
#pragma once

#include <GL/gl.h>

#include "render/render_state.h"

// Draws one frame of a selection pass (GL in selection mode, the pick region set) from a display list
// compiled just before; without a list, in immediate mode, said once on standard error. Why a list,
// and the shapes it holds: docs/performance.md, "What the selection code works around".
void drawSelectionFrame(void (*drawFrame)());

// Draws a shape that is the same at every call (fixed points, nothing that play changes): inside a
// compiled selection pass from a list of its own, made the first time and kept for the window.
void drawFixedShape(void (*draw)());

// Called after a triangle strip, a polygon or a line loop ends: while a selection list is compiled,
// a matrix push and pop that keeps it apart from the next shape; outside the compile, nothing.
inline void separateShapes() {
    if (renderState.compilingSelectionList) {
        glPushMatrix();
        glPopMatrix();
    }
}

// The scene's wire cube of the given edge, centred on the origin: the front-end's (GLUT's), and while
// a selection list is compiled the same six face outlines kept apart.
void drawWireCube(double size);
