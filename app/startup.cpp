// startup - the window and the GL state acquired once and kept until the process ends.
#include "app/startup.h"

#include <GL/glut.h>

#include "app/window_identity.h"
#include "game/game_state.h"
#include "game/window_size.h"
#include "render/perspective.h"
#include "version.h"

namespace {

void setProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    multiplyPerspective();
}

void setInitialView() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 13, 8, 0, 0, -2.5, 0, 0, -1);
    glGetDoublev(GL_MODELVIEW_MATRIX, game.cameraMatrix);
}

// Given while the initial view is current, so the lights keep their place relative to the viewer.
void setLights() {
    const GLfloat light0Position[] = {0, 5, 0, 0};
    const GLfloat light1Position[] = {-5, 0, 0, 0};
    const GLfloat light2Position[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat light2Ambient[] = {0.3f, 0.3f, 0.3f, 0.3f};
    glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT1, GL_POSITION, light1Position);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_SPECULAR, white);
    glLightfv(GL_LIGHT2, GL_POSITION, light2Position);
    glLightfv(GL_LIGHT2, GL_AMBIENT, light2Ambient);

    glEnable(GL_LIGHT2);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void openWindow(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(200, 300);
    glutCreateWindow(QUENDRA_TITLE);
    identifyWindow();
    game.lastFrameTime = 0;
}

void setFixedGlState() {
    glViewport(0, 0, windowWidth, windowHeight);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0.5);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    setProjection();
    setInitialView();
    setLights();
}
