// selection_list - a selection pass drawn from a display list, compiled just before it is called.
#pragma once

#include <GL/gl.h>

// Draws one frame of a selection pass; GL is already in selection mode with the pick region set.
// The frame is compiled into a display list first (nothing is drawn while compiling) and only the
// list is called in selection mode, since Mesa 22.3 loses about half a megabyte of memory at every
// selection pass drawn in immediate mode. When no list can be had, or GL flags an error while
// compiling, that pass is drawn in immediate mode instead and a line on standard error says so,
// the first time only.
void drawSelectionFrame(void (*drawFrame)());

// Where the list's name comes from: glGenLists, kept as a pointer so that a test can refuse it.
extern GLuint (*newSelectionList)(GLsizei range);

// Set once the fallback's line has been written: it is written once a run.
extern bool selectionFallbackReported;

// True only while drawSelectionFrame compiles the frame into its list.
extern bool compilingSelectionList;

// Called after a triangle strip, a polygon or a line loop ends. Mesa 22.3 crashes in selection
// mode on a compiled list where such a shape is followed by another with nothing between them (a
// strip and then quads or a polygon, line loops in a row); a matrix push and pop between them
// avoids it, moves nothing and changes no hit record. Independent quads and lines need none, and
// are left to run together: every separate shape in the list costs that driver memory in each
// selection pass. Outside the compile it does nothing at all.
inline void separateShapes() {
    if (compilingSelectionList) {
        glPushMatrix();
        glPopMatrix();
    }
}

// The scene's wire cube of the given edge, centred on the origin: GLUT's own, except while the
// selection pass is compiled, where GLUT's six line loops in a row would crash; the same six
// face outlines are drawn then as loops of their own, kept apart.
void drawWireCube(double size);
