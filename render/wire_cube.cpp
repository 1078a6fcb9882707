// wire_cube - the six face outlines of a cube through vertex arrays, as GLUT sends them.
#include "render/wire_cube.h"

#include <GL/gl.h>

namespace {

// Each face's corners in turn, as signs of the half edge along x, y and z, and the face's normal:
// the faces and corners in the order GLUT's cube sends them (GL feedback shows it).
const GLdouble cubeCorners[6][4][3] = {
    {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}},      {{1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {1, 1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}},      {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},  {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
};
const GLdouble faceNormals[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

}  // namespace

void drawGameWireCube(double size) {
    GLdouble corners[6][4][3], normals[6][4][3];
    const double h = size / 2;
    for (int face = 0; face < 6; ++face)
        for (int corner = 0; corner < 4; ++corner)
            for (int axis = 0; axis < 3; ++axis) {
                corners[face][corner][axis] = h * cubeCorners[face][corner][axis];
                normals[face][corner][axis] = faceNormals[face][axis];
            }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_DOUBLE, 0, corners);
        glNormalPointer(GL_DOUBLE, 0, normals);
        for (int face = 0; face < 6; ++face)
            glDrawArrays(GL_LINE_LOOP, 4 * face, 4);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopClientAttrib();
}
