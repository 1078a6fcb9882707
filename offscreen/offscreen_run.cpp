// offscreen_run - the start in the window's order, then the loop's turns back to back: the
// recording's clock readings stand for time, so nothing waits.
#include "offscreen/offscreen_run.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "assets/textures.h"
#include "base/problems.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "game/window_size.h"
#include "loop/turn.h"
#include "offscreen/frame_choice.h"
#include "offscreen/frame_sink.h"
#include "offscreen/offscreen_context.h"
#include "offscreen/offscreen_front_end.h"
#include "offscreen/offscreen_state.h"
#include "session/replay.h"
#include "session/session.h"

namespace {

// A verify draws no frame: its surface need hold only the picks' viewport, which GL keeps apart
// from the surface, so a huge recorded window asks for no huge surface.
const int largestVerifySide = 4096;
const int largestExportSide = 8192;  // as --export-size takes it

// A window minimised at the start (0) or larger than any frame is no default for an export's size.
void requireFrameSize(int width, int height) {
    if (width >= 1 && height >= 1 && width <= largestExportSide && height <= largestExportSide)
        return;
    reportProblem("cannot export at the size the recording's window had at its start, %dx%d: give --export-size "
                  "WxH, 1 to %d a side", width, height, largestExportSide);
    std::exit(2);
}

// The turn the export's next frame shows, -1 when no frame is left.
int turnOfNextFrame() {
    const OffscreenReplay& r = offscreenState.replay;
    if (r.nextFrame >= r.framesDue)
        return -1;
    return turnForFrame(r.turnSeconds.data(), static_cast<int>(r.turnSeconds.size()), r.nextFrame, r.fps);
}

// The export's sink before any work; then the frames it takes, from the recorded times.
void chooseOutput(const OffscreenRequest& request, int windowW, int windowH) {
    OffscreenReplay& r = offscreenState.replay;
    r.turnSeconds = recordedTurnSeconds();
    if (request.out == nullptr) {
        r.verifying = true;
        return;
    }
    r.frameWidth = request.width > 0 ? request.width : windowW;
    r.frameHeight = request.height > 0 ? request.height : windowH;
    requireFrameSize(r.frameWidth, r.frameHeight);
    if (chooseExport(request.out) != 0)
        std::exit(2);
    r.exporting = true;
    r.fps = request.fps;
    r.framesDue = framesForRecording(r.turnSeconds.back(), r.fps);
    r.rgb.resize(3 * static_cast<size_t>(r.frameWidth) * static_cast<size_t>(r.frameHeight));
}

// A verify draws only selection passes, a few thousand vertices each, which Mesa's draw module
// interprets sooner than it compiles them with LLVM (an 18-s game on one core: 0.14 s to 0.06 s).
// A player's own setting stays; an export keeps the window's vertex path, for the same pixels.
void preferInterpretedVertices() {
    setenv("DRAW_USE_LLVM", "0", 0);
}

void openContext(int windowW, int windowH) {
    const OffscreenReplay& r = offscreenState.replay;
    if (!r.exporting)
        preferInterpretedVertices();
    const bool ok = r.exporting ? openOffscreenContext(r.frameWidth, r.frameHeight)
                                : openOffscreenContext(std::min(std::max(windowW, 1), largestVerifySide),
                                                       std::min(std::max(windowH, 1), largestVerifySide));
    if (!ok)
        std::exit(2);
}

// The game's start as the window's front-end makes it, from "Started" to the session's beginning.
void startGame(const OffscreenRequest& request) {
    std::printf("Started\n");
    seedRandom(session().seed(static_cast<unsigned int>(std::time(nullptr))));
    startClock();
    game.lastFrameTime = 0;
    useOffscreenFrontEnd();
    request.setFixedGlState();
    usePickViewport();
    loadTextures(request.images);
    enterWaitingState();
    game.mouseLook = 0;
    std::printf("%s Works\n", textureFiles[0]);
    session().begins();
    if (offscreenState.replay.verifying)
        leaveOutWarmUp();
}

// After a turn (0: the start): the display pass that the turn asked for, written for each frame due
// whose time this turn is the last at or before. A diverged replay's export ends at its last good
// turn.
void exportFramesOfTurn(int turn) {
    OffscreenReplay& r = offscreenState.replay;
    if (!r.exporting)
        return;
    if (replayDiverged()) {
        r.exporting = false;
        if (!finishExport())
            std::exit(exportFailedStatus);
        return;
    }
    for (int shown = turnOfNextFrame(); shown >= 0 && shown <= turn; shown = turnOfNextFrame()) {
        ++r.framesOwed;
        ++r.nextFrame;
    }
    if (!r.frameWanted && r.framesOwed == 0)
        return;
    r.frameWanted = false;
    // What a pass leaves in GL for the next one is its last colour, and each pass sets its colours
    // itself: of the passes no frame shows, only the one just before a shown turn's is needed. It
    // runs every call, so it leaves GL as the window's does, but draws no pixel.
    const bool unseen = r.framesOwed == 0;
    if (unseen && turnOfNextFrame() != turn + 1)
        return;
    if (unseen)
        glEnable(GL_RASTERIZER_DISCARD);
    useFrameViewport();
    runDisplay();
    usePickViewport();
    if (unseen)
        glDisable(GL_RASTERIZER_DISCARD);
}

}  // namespace

void runOffscreen(const OffscreenRequest& request) {
    OffscreenReplay& r = offscreenState.replay;
    r.endOnSignal = request.endOnSignal;
    r.pickWidth = windowWidth;  // as the fixed GL state sets it, until a recorded reshape
    r.pickHeight = windowHeight;
    int windowW = windowWidth, windowH = windowHeight;
    recordedWindowSize(windowW, windowH);
    chooseOutput(request, windowW, windowH);
    openContext(windowW, windowH);
    if (r.exporting && !openExport(r.frameWidth, r.frameHeight, r.fps, r.framesDue))
        std::exit(exportFailedStatus);
    startGame(request);
    r.frameWanted = true;  // the window's first picture, before any turn
    exportFramesOfTurn(0);
    for (;;) {
        r.endOnSignal();
        const TurnOutcome outcome = runTurn();
        if (outcome == turnHolding)
            endOffscreen(0);
        if (outcome == turnRan)
            exportFramesOfTurn(replayedTurns());
    }
}
