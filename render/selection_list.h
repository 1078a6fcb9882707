// selection_list - a selection pass drawn from a display list, compiled just before it is called.
#pragma once

#include <GL/gl.h>

// Draws one frame of a selection pass (GL in selection mode, the pick region set) from a display list
// compiled just before; without a list, in immediate mode, said once on standard error. Why a list,
// and the shapes it holds: docs/performance.md, "What the selection code works around".
void drawSelectionFrame(void (*drawFrame)());

// Draws a shape that is the same at every call (fixed points, nothing that play changes): inside a
// compiled selection pass from a list of its own, made the first time and kept for the window.
void drawFixedShape(void (*draw)());

// Where the list's name comes from: glGenLists, kept as a pointer so that a test can refuse it.
extern GLuint (*newSelectionList)(GLsizei range);

// Set once the fallback's line has been written: it is written once a run.
extern bool selectionFallbackReported;

// True only while drawSelectionFrame compiles the frame into its list.
extern bool compilingSelectionList;

// Called after a triangle strip, a polygon or a line loop ends: while a selection list is compiled,
// a matrix push and pop that keeps it apart from the next shape; outside the compile, nothing.
inline void separateShapes() {
    if (compilingSelectionList) {
        glPushMatrix();
        glPopMatrix();
    }
}

// The scene's wire cube of the given edge, centred on the origin: GLUT's own, and while a selection
// list is compiled the same six face outlines kept apart.
void drawWireCube(double size);
