// selection_list - a selection pass drawn from a display list, compiled just before it is called.
#pragma once

#include <GL/gl.h>

#include "render/render_state.h"

// Draws one frame of a selection pass (GL in selection mode) from a list compiled just before, or in
// immediate mode when none can be made (said once). Why: docs/performance.md, on the selection code.
void drawSelectionFrame(void (*drawFrame)());

// Draws a shape that play never changes; inside a compiled selection pass, from a list of its own
// made the first time and kept for the window.
void drawFixedShape(void (*draw)());

// After a triangle strip, polygon or line loop: while a selection list is compiled, a matrix push
// and pop that keeps it apart from the next shape (else hits are lost); otherwise nothing.
inline void separateShapes() {
    if (renderState.compilingSelectionList) {
        glPushMatrix();
        glPopMatrix();
    }
}

// The scene's wire cube of the given edge, centred on the origin: the front-end's, or while a
// selection list is compiled the same six face outlines kept apart.
void drawWireCube(double size);
