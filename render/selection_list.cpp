// selection_list - compile the frame, then call it in selection mode; immediate mode as the fallback.
#include "render/selection_list.h"

#include <GL/glut.h>

#include <cstdio>

GLuint (*newSelectionList)(GLsizei range) = glGenLists;
bool compilingSelectionList = false;
bool selectionFallbackReported = false;

namespace {

void reportFallback(const char* why, GLenum error) {
    if (selectionFallbackReported)
        return;
    selectionFallbackReported = true;
    if (error == GL_NO_ERROR)
        std::fprintf(stderr, "quendra-burger: picking in immediate mode: %s\n", why);
    else
        std::fprintf(stderr, "quendra-burger: picking in immediate mode: %s (GL error 0x%04x)\n", why, error);
}

}  // namespace

void drawSelectionFrame(void (*drawFrame)()) {
    // A list of its own for each pass, deleted once called: nothing of the scene is kept between clicks.
    const GLuint selectionList = newSelectionList(1);
    if (selectionList == 0) {
        reportFallback("no display list could be made", GL_NO_ERROR);
        drawFrame();
        return;
    }
    // Compiling executes nothing, but the board overlay reads the current matrices back while it
    // is compiled: the modelview must already hold what the frame loads before the overlay.
    glLoadIdentity();
    compilingSelectionList = true;
    glNewList(selectionList, GL_COMPILE);
        drawFrame();
    glEndList();
    compilingSelectionList = false;
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        glDeleteLists(selectionList, 1);
        reportFallback("the selection pass could not be compiled into a display list", error);
        drawFrame();
        return;
    }
    glCallList(selectionList);
    glDeleteLists(selectionList, 1);
}

void drawWireCube(double size) {
    if (!compilingSelectionList) {
        glutWireCube(size);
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
