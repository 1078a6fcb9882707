// main - start-up in its fixed order, then the GLUT loop, which never returns.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/driver_check.h"
#include "app/frame_clock.h"
#ifdef QUENDRA_CHECK_GL_ERRORS
#include "app/gl_error_check.h"
#endif
#include "app/process_guard.h"
#include "app/session.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "game/game_state.h"
#include "game/new_game.h"

int main(int argc, char** argv) {
    guardProcess();
    answerInfoOptions(argc, argv);
    requireDisplay(argc, argv);
    startSession(&argc, argv);
    std::printf("Started\n");
    std::srand(sessionSeed(static_cast<unsigned int>(std::time(nullptr))));
    startClock();
    openWindow(&argc, argv);
    warnAboutDriver();
    registerHandlers();
#ifdef QUENDRA_CHECK_GL_ERRORS
    checkGlErrorsEveryFrame();  // the test build only: the shipped game stays silent
#endif
    setFixedGlState();
    loadTextures();
    enterWaitingState();
    game.mouseLook = 0;
    std::printf("%s Works\n", textureFiles[0]);
    glutMainLoop();
    return 0;
}
