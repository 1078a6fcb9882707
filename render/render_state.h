// render_state - the one record of render/'s own state: the selection pass's lists, the warm-up's
// copy of the game record and the front-end's calls.
#pragma once

#include <GL/gl.h>

#include "game/game_state.h"

// What render/ asks of the front-end; the loop puts them in place (loop/front_end).
struct DrawingCalls {
    int (*currentContext)() = nullptr;        // which GL context is current: lists belong to theirs
    void (*wireCube)(double size) = nullptr;  // the toolkit's wire cube of that edge, centred on the origin
};

// A fixed shape and the display list that holds it.
struct KeptShape {
    void (*draw)();
    GLuint list;
};

// Room for every fixed shape the scene has, with some to spare; a shape beyond it stays in the pass.
enum { keptShapeRoom = 32 };

// The lists kept for the window they were made in, and the shapes the current pass met without one.
struct KeptShapes {
    int window = 0;                           // the context the lists belong to, as the front-end names it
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

    DrawingCalls frontEnd;                    // the context's name and the wire cube: set by useFrontEnd (loop/)
};

extern RenderState renderState;
