// render_state - the one record of render/'s own state: the selection pass's lists and the
// warm-up's copy of the game record.
#pragma once

#include <GL/gl.h>

#include "game/game_state.h"

// A fixed shape and the display list that holds it.
struct KeptShape {
    void (*draw)();
    GLuint list;
};

// Room for every fixed shape the scene has, with some to spare; a shape beyond it stays in the pass.
enum { keptShapeRoom = 32 };

// The lists kept for the window they were made in, and the shapes met in the current pass
// without one.
struct KeptShapes {
    int window = 0;                           // the GLUT window the lists belong to
    KeptShape kept[keptShapeRoom];            // the shapes with a list of their own
    int keptCount = 0;
    void (*wanted[keptShapeRoom])() = {};     // drawn into the pass without a list: each gets one after it
    int wantedCount = 0;
};

struct RenderState {
    // The selection pass (selection_list)
    GLuint (*newSelectionList)(GLsizei range) = glGenLists;  // where list names come from; a test puts in one that refuses
    bool compilingSelectionList = false;      // true only while drawSelectionFrame compiles a list, which it sets and clears
    bool selectionFallbackReported = false;   // the fallback's line was written (once a run); set by drawSelectionFrame
    KeptShapes keptShapes;                    // the fixed shapes' lists: drawFixedShape asks for them, drawSelectionFrame makes them

    // The warm-up (display)
    GameState warmUpSaved;                    // the game record as warmUpDrawing found it, put back byte for byte after its passes
};

extern RenderState renderState;
