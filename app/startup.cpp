// startup - the window and the GL state acquired once and kept until the process ends.
#include "app/startup.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>


#include "app/command_line.h"
#include "app/display_check.h"
#include "app/window_identity.h"
#include "app/window_limits.h"
#include "game/game_state.h"
#include "game/window_size.h"
#include "render/perspective.h"
#include "version.h"

namespace {

// glutInit takes from -geometry only what it names; the toolkit leaves a size or place that it
// does not name undefined, so the built-in one is given again for each.
void keepWhatGeometryLeaves(const char* geometry) {
    int x = 0, y = 0;
    unsigned int width = 0, height = 0;
    const int given = XParseGeometry(geometry, &x, &y, &width, &height);
    glutInitWindowSize((given & WidthValue) ? glutGet(GLUT_INIT_WINDOW_WIDTH) : windowWidth,
                       (given & HeightValue) ? glutGet(GLUT_INIT_WINDOW_HEIGHT) : windowHeight);
    glutInitWindowPosition((given & XValue) ? glutGet(GLUT_INIT_WINDOW_X) : windowX,
                           (given & YValue) ? glutGet(GLUT_INIT_WINDOW_Y) : windowY);
}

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
    // Size and place before glutInit, which reads -geometry: a player's -geometry wins over them.
    const char* geometry = toolkitArgument(*argc, argv, "-geometry");
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(windowX, windowY);
    glutInit(argc, argv);
    if (geometry)
        keepWhatGeometryLeaves(geometry);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(QUENDRA_TITLE);
    watchWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    identifyWindow();
    limitWindowSize();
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
