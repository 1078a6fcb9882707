// main - start-up in its fixed order, then the GLUT loop, which returns only when the window is closed.
#include <GL/glut.h>

#include <cstdio>
#include <ctime>

#include "app/callbacks.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/frame_clock.h"
#include "app/frame_pacing.h"
#include "app/gl_error_check.h"
#include "app/process_guard.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "session/session.h"

int main(int argc, char** argv) {
    guardProcess();
    // Options and files are checked before the display, so that a mistake is not hidden behind "no display".
    const Options options = readCommandLine(&argc, argv);
    endAtOnceOnSignal(true);
    startSession(options.record, options.replay, options.replaySpeed, options.replayHold);
    endAtOnceOnSignal(false);
    requireDisplay(argc, argv);
    std::printf("Started\n");
    seedRandom(sessionSeed(static_cast<unsigned int>(std::time(nullptr))));
    startClock();
    openWindow(&argc, argv);
    requestSwapInterval();
    setFrameLimit(frameLimit(options.maxFps, options.replay != nullptr && options.replaySpeed == 0));
    registerCallbacks();
#ifdef QUENDRA_CHECK_GL_ERRORS
    checkGlErrorsEveryFrame();  // the test build only: the shipped game stays silent
#endif
    setFixedGlState();
    loadTextures();
    enterWaitingState();
    game.mouseLook = 0;
    std::printf("%s Works\n", textureFiles[0]);
    glutMainLoop();
    std::fflush(stdout);
    return sessionExitStatus(0);
}
