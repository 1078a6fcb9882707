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

// Draws a shape that is the same at every call: fixed points, nothing read that play changes.
// Outside a compiled selection pass it only calls draw. Inside one it calls the shape's own display
// list, compiled once for the window and kept, since Mesa 22.3 also loses memory for every shape of
// a list that it runs in selection mode and that is then deleted, and none for a list it keeps. A
// shape met for the first time is drawn into the pass itself and gets its list after that pass.
void drawFixedShape(void (*draw)());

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
// are left to run together: every separate shape costs that driver memory in each pass whose list
// is deleted after it. Outside the compile it does nothing at all.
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
