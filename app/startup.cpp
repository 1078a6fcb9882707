// startup - the window and the GL state acquired once and kept until the process ends.
#include "app/startup.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/window_identity.h"
#include "app/window_limits.h"
#include "game/game_state.h"
#include "game/window_size.h"
#include "render/perspective.h"
#include "version.h"

namespace {

// X carries a window's side in 16 bits, and the server makes none above 32767.
const int largestXSide = 32767;

// An offset from the right or the bottom keeps that edge where it was asked for, whatever the
// window manager's frame adds around the window.
int gravityOf(int given) {
    const bool right = (given & XNegative) != 0, bottom = (given & YNegative) != 0;
    if (right)
        return bottom ? SouthEastGravity : NorthEastGravity;
    return bottom ? SouthWestGravity : NorthWestGravity;
}

// A side that -geometry names, no larger than X makes; the built-in one when it names none.
int sideOf(unsigned int named, bool given, int builtIn) {
    if (!given || named == 0)
        return builtIn;
    return named > unsigned(largestXSide) ? largestXSide : int(named);
}

// glutInit takes from -geometry only what it names, leaves the rest undefined, and measures an
// offset from the right or the bottom against a size of 0 when none is named. So the size and
// the place are worked out here, each offset against the size the window will have.
void followGeometry(const char* geometry, const char* displayName) {
    int x = windowX, y = windowY;
    unsigned int width = 0, height = 0;
    const int given = XParseGeometry(geometry, &x, &y, &width, &height);
    int windowW = sideOf(width, given & WidthValue, windowWidth);
    int windowH = sideOf(height, given & HeightValue, windowHeight);
    holdToDriver(displayName, windowW, windowH);
    if (given & XNegative)
        x += glutGet(GLUT_SCREEN_WIDTH) - windowW;
    if (given & YNegative)
        y += glutGet(GLUT_SCREEN_HEIGHT) - windowH;
    glutInitWindowSize(windowW, windowH);
    glutInitWindowPosition(x, y);
    appState.opening.gravity = gravityOf(given);
}

// The toolkit's size hints, kept, with the largest size the game can draw and the gravity of the
// player's -geometry.
void hintSize(Display* display, Window window, int largestWidth, int largestHeight) {
    XSizeHints hints = {};
    long supplied = 0;
    XGetWMNormalHints(display, window, &hints, &supplied);
    hints.flags |= PMaxSize | PWinGravity;
    hints.max_width = largestWidth;
    hints.max_height = largestHeight;
    hints.win_gravity = appState.opening.gravity;
    XSetWMNormalHints(display, window, &hints);
}

// Everything the window manager reads off the window when it first maps it: the limit of its
// size, its gravity, class, name and icon.
void prepareWindow(Display* display, Window window) {
    int largestWidth = largestXSide, largestHeight = largestXSide;
    if (glXGetCurrentContext())
        largestDrawable(largestWidth, largestHeight);
    hintSize(display, window, largestWidth, largestHeight);
    identifyWindow(display, window, appState.opening.imageFolder);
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

// freeglut maps the window inside glutCreateWindow, before it returns: the window is prepared
// here, on its way to the X server, so that the window manager finds it complete at its first map
// (the ICCCM asks for the class before a window leaves the Withdrawn state). Any other map goes
// straight through.
extern "C" int XMapWindow(Display* display, Window window) {
    typedef int (*MapWindow)(Display*, Window);
    static const MapWindow mapWindow = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
    if (appState.opening.waiting) {
        appState.opening.waiting = false;
        prepareWindow(display, window);
    }
    return mapWindow(display, window);
}

void openWindow(int* argc, char** argv, const char* imageFolder) {
    // Size and place before glutInit, which reads -geometry: a player's -geometry wins over them.
    const char* geometry = toolkitArgument(*argc, argv, "-geometry");
    const char* displayName = toolkitArgument(*argc, argv, "-display");
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(windowX, windowY);
    glutInit(argc, argv);
    if (geometry)
        followGeometry(geometry, displayName);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    appState.opening.imageFolder = imageFolder;
    appState.opening.waiting = true;
    glutCreateWindow(QUENDRA_TITLE);
    Display* display = glXGetCurrentDisplay();
    watchWindow(display, glXGetCurrentDrawable());
    if (appState.opening.waiting && display)  // a toolkit that maps later, or not through XMapWindow
        prepareWindow(display, glXGetCurrentDrawable());
    appState.opening.waiting = false;
    if (display)
        XFlush(display);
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
