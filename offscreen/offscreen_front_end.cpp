// offscreen_front_end - each call the loop, render/ and input/ make, answered with no window.
#include "offscreen/offscreen_front_end.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/problems.h"
#include "game/game_state.h"
#include "loop/front_end.h"
#include "offscreen/frame_sink.h"
#include "offscreen/offscreen_context.h"
#include "offscreen/offscreen_state.h"
#include "render/wire_cube.h"
#include "session/replay.h"
#include "session/session.h"

namespace {

// The one context this front-end draws in; render/ keeps its display lists for it.
const int offscreenContextId = 1;

void setViewport(int width, int height) {
    GLint largest[2] = {width, height};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    glViewport(0, 0, std::min(width, int(largest[0])), std::min(height, int(largest[1])));
}

// The frame just drawn, read back and written once for each export frame that shows this turn.
void readBackFrame() {
    OffscreenReplay& r = offscreenState.replay;
    if (!r.exporting || r.framesOwed <= 0)
        return;
    readOffscreenFrame(r.rgb.data());
    for (; r.framesOwed > 0; --r.framesOwed)
        if (!writeExportFrame(r.rgb.data())) {
            r.endOnSignal();  // a signal's own ending wins over the write it broke
            std::exit(exportFailedStatus);
        }
}

void noteFrameWanted() {
    offscreenState.replay.frameWanted = true;
}

bool alwaysDue(long long) {
    return true;  // no pacing: the recording's own clock readings stand for time
}

void noWait() {}
void noPassNoted(bool) {}
int offscreenContext() {
    return offscreenContextId;
}
void noCursor(PointerCursor) {}
void noWarp(int, int) {}

// A recorded reshape: the replayed window's new size, which the picks see.
void followReplayedWindow(int width, int height) {
    OffscreenReplay& r = offscreenState.replay;
    r.pickWidth = width;
    r.pickHeight = height;
    usePickViewport();
}

// The end of play: seconds as minutes and seconds with a tenth.
void reportVerified() {
    const OffscreenReplay& r = offscreenState.replay;
    const size_t turn = static_cast<size_t>(replayedTurns());
    const size_t known = r.turnSeconds.size();
    const double seconds = known == 0 ? 0 : r.turnSeconds[turn < known ? turn : known - 1];
    const long tenths = static_cast<long>(seconds * 10 + 0.5);
    reportProblem("verified %d turns, %ld:%02ld.%ld of recorded play, final score %d, level %d", replayedTurns(),
                  tenths / 600, tenths / 10 % 60, tenths % 10, game.score, game.level);
}

}  // namespace

void useOffscreenFrontEnd() {
    FrontEnd offscreen;
    offscreen.showFrame = readBackFrame;
    offscreen.requestFrame = noteFrameWanted;
    offscreen.endGame = endOffscreen;
    offscreen.recordedTimeReached = alwaysDue;
    offscreen.waitForFrameSlot = noWait;
    offscreen.noteDisplayPass = noPassNoted;
    offscreen.drawing.currentContext = offscreenContext;
    offscreen.drawing.wireCube = drawGameWireCube;
    offscreen.window.setCursor = noCursor;
    offscreen.window.warpPointer = noWarp;
    offscreen.window.followWindowSize = followReplayedWindow;
    useFrontEnd(offscreen);
}

void usePickViewport() {
    const OffscreenReplay& r = offscreenState.replay;
    setViewport(r.pickWidth, r.pickHeight);
}

void useFrameViewport() {
    const OffscreenReplay& r = offscreenState.replay;
    setViewport(r.frameWidth, r.frameHeight);
}

void endOffscreen(int plainStatus) {
    std::fflush(stdout);
    OffscreenReplay& r = offscreenState.replay;
    if (r.exporting) {
        r.exporting = false;
        if (!finishExport())
            std::exit(exportFailedStatus);
    }
    const int status = session().exitStatus(plainStatus);
    if (r.verifying)
        reportVerified();
    std::fflush(stdout);
    std::exit(status);
}
