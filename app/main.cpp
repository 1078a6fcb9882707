// main - start-up in its fixed order, then the GLUT loop, which returns only when the window is closed.
#include <GL/freeglut.h>

#include <cstdio>
#include <ctime>

#include "app/callbacks.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/frame_pacing.h"
#include "app/process_guard.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "input/pointer.h"
#include "loop/gl_error_check.h"
#include "loop/turn.h"
#include "offscreen/offscreen_run.h"
#include "session/session.h"

namespace {

// --verify and --export: the same game on the offscreen front-end, with the window's own start-up
// steps that it shares.
OffscreenRequest offscreenRequest(const Options& options) {
    OffscreenRequest request;
    request.out = options.exportOut;
    request.width = options.exportWidth;
    request.height = options.exportHeight;
    request.fps = options.exportFps;
    request.images = options.images;
    request.setFixedGlState = setFixedGlState;
    request.endOnSignal = endOnSignal;
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    guardProcess();
    // Until the game runs nothing has been written, and start-up has waits (a FIFO's reader, the
    // window's map) that the loop's check would never reach: a signal ends the process at once.
    endAtOnceOnSignal(true);
    // The commentary is read as it happens, through a pipe or a file too.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // Options and files are checked before the display, so that a mistake is not hidden behind "no display".
    const Options options = readCommandLine(&argc, argv);
    const bool replay = options.replay != nullptr;
    startSession(options.record, options.replay, replay && options.replaySpeed == 0);
    connectSession(options.replayHold, replay && options.replaySpeed == 0);
    setPointerLive(!replay);  // a replay's recorded pointer drives the game; the player's is left alone
    if (options.verify || options.exportOut != nullptr) {
        endAtOnceOnSignal(false);  // no file is written, and no wait of the toolkit's comes: the loop acts on it
        runOffscreen(offscreenRequest(options));  // no display check, no toolkit
    }
    requireDisplay(argc, argv);
    std::printf("Started\n");
    seedRandom(session().seed(static_cast<unsigned int>(std::time(nullptr))));
    startClock();
    if (replay && options.replaySpeed > 0)
        paceByRecording(options.replaySpeed);
    openWindow(&argc, argv, options.images);
    if (options.iconic)
        glutIconifyWindow();  // carried out as the loop begins
    releaseDisplay();
    requestSwapInterval();
    setFrameLimit(frameLimit(options.maxFps, replay));
    registerCallbacks();
#ifdef QUENDRA_CHECK_GL_ERRORS
    checkGlErrorsEveryFrame();  // the test build only: the shipped game stays silent
#endif
    setFixedGlState();
    loadTextures(options.images);
    enterWaitingState();
    game.mouseLook = 0;
    std::printf("%s Works\n", textureFiles[0]);
    endAtOnceOnSignal(false);  // the game runs: a signal is acted on by the next turn, the recording finished
    session().begins();
    // Closing the window ends the loop rather than the process, so that the game's own ending runs.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutMainLoop();
    endGame(0);
}
