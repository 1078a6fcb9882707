// selection_list - the frame compiled, then called in selection mode (immediate mode as the
// fallback); the fixed shapes kept in lists of their own.
#include "render/selection_list.h"

#include <GL/gl.h>

#include "base/problems.h"
#include "render/render_state.h"

namespace {

// Lists belong to their window's context: a window of its own starts without any.
void forgetListsOfAnotherWindow() {
    KeptShapes& shapes = renderState.keptShapes;
    const int window = renderState.frontEnd.currentContext();
    if (window == shapes.window)
        return;
    shapes.window = window;
    shapes.keptCount = 0;
}

// Each shape the last pass drew into itself gets a list of its own, compiled only. No glGetError
// here: it would take from the game's own check an error the pass itself may have flagged.
void keepWantedShapes() {
    KeptShapes& shapes = renderState.keptShapes;
    for (int i = 0; i < shapes.wantedCount && shapes.keptCount < keptShapeRoom; ++i) {
        const GLuint list = renderState.newSelectionList(1);
        if (list == 0)
            break;
        renderState.compilingSelectionList = true;
        glNewList(list, GL_COMPILE);
            shapes.wanted[i]();
        glEndList();
        renderState.compilingSelectionList = false;
        shapes.kept[shapes.keptCount++] = KeptShape{shapes.wanted[i], list};
    }
    shapes.wantedCount = 0;
}

void reportFallback(const char* why, GLenum error) {
    if (renderState.selectionFallbackReported)
        return;
    renderState.selectionFallbackReported = true;
    if (error == GL_NO_ERROR)
        reportProblem("picking in immediate mode: %s", why);
    else
        reportProblem("picking in immediate mode: %s (GL error 0x%04x)", why, error);
}

}  // namespace

void drawSelectionFrame(void (*drawFrame)()) {
    forgetListsOfAnotherWindow();
    renderState.keptShapes.wantedCount = 0;
    // A list of its own for each pass, deleted once called: only the fixed shapes are kept between clicks.
    const GLuint selectionList = renderState.newSelectionList(1);
    if (selectionList == 0) {
        reportFallback("no display list could be made", GL_NO_ERROR);
        drawFrame();
        return;
    }
    // Compiling executes nothing, but the board overlay reads the current matrices back while it
    // is compiled: the modelview must already hold what the frame loads before the overlay.
    glLoadIdentity();
    renderState.compilingSelectionList = true;
    glNewList(selectionList, GL_COMPILE);
        drawFrame();
    glEndList();
    renderState.compilingSelectionList = false;
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        glDeleteLists(selectionList, 1);
        reportFallback("the selection pass could not be compiled into a display list", error);
        drawFrame();
        return;
    }
    glCallList(selectionList);
    glDeleteLists(selectionList, 1);
    keepWantedShapes();
}

void drawFixedShape(void (*draw)()) {
    KeptShapes& shapes = renderState.keptShapes;
    if (!renderState.compilingSelectionList) {
        draw();
        return;
    }
    for (int i = 0; i < shapes.keptCount; ++i)
        if (shapes.kept[i].draw == draw) {
            glCallList(shapes.kept[i].list);
            return;
        }
    draw();
    for (int i = 0; i < shapes.wantedCount; ++i)
        if (shapes.wanted[i] == draw)
            return;
    if (shapes.wantedCount < keptShapeRoom)
        shapes.wanted[shapes.wantedCount++] = draw;
}

void drawWireCube(double size) {
    if (!renderState.compilingSelectionList) {
        renderState.frontEnd.wireCube(size);
        return;
    }
    // Each face's corners in turn, as signs of the half edge along x, y and z.
    static const signed char faces[6][4][3] = {
        {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},      {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}},
        {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}},      {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}},
        {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}},  {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}},
    };
    const double h = size / 2;
    for (const auto& face : faces) {
        glBegin(GL_LINE_LOOP);
            for (const auto& corner : face)
                glVertex3d(h * corner[0], h * corner[1], h * corner[2]);
        glEnd();
        separateShapes();
    }
}
