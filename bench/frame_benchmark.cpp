// frame_benchmark - prints start-up and frame-rate figures of the real drawing code.
//
// Run from the texture folder under an X server:
//   cd build/textures && ../quendra-frame-benchmark
// It compares the game's full frame (render and selection passes) with an empty
// clear-and-swap frame in the same window, so the ratio holds on any machine.
#include <GL/glut.h>

#include <chrono>
#include <cstdio>

#include "app/glut_front_end.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/window_size.h"
#include "loop/turn.h"
#include "render/display.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void emptyFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void gameFrame() {
    showDisplayPass();
}

void selectionFrame() {
    game.pickPending = 1;
    game.pickX = windowWidth / 2;  // the window's centre
    game.pickY = windowHeight / 2;
    showDisplayPass();
}

// Frames per second of one kind of frame over at least a second of drawing.
double measure(void (*frame)()) {
    for (int i = 0; i < 20; ++i)
        frame();
    glFinish();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < 1.5) {
        for (int i = 0; i < 10; ++i)
            frame();
        glFinish();
        frames += 10;
    }
    return frames / secondsSince(start);
}

// A busy kitchen: three burgers with every topping at different places, the overlay shown.
void fillBelt() {
    startNewGame();
    const double positions[slotCount] = {2.0, 7.5, 14.1};
    for (int i = 0; i < slotCount; ++i)
        game.slots[i] = BurgerSlot{positions[i], 1, 1, 1, 1, 1, 1};
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    startClock();
    openWindow(&argc, argv);
    useGlutFrontEnd();
    const double windowSeconds = secondsSince(start);
    setFixedGlState();
    const Clock::time_point texturesStart = Clock::now();
    loadTextures();
    const double textureSeconds = secondsSince(texturesStart);
    enterWaitingState();
    gameFrame();  // the first frame, then the warm-up, as the game does
    glFinish();
    const double firstFrameSeconds = secondsSince(start);
    const Clock::time_point warmUpStart = Clock::now();
    warmUpDrawing();
    const double warmUpSeconds = secondsSince(warmUpStart);

    std::printf("start-up: window %.1f ms, textures %.1f ms, first frame after %.1f ms, then the warm-up %.1f ms\n",
                windowSeconds * 1000, textureSeconds * 1000, firstFrameSeconds * 1000, warmUpSeconds * 1000);

    fillBelt();
    const double empty = measure(emptyFrame);
    const double full = measure(gameFrame);
    const double selection = measure(selectionFrame);
    std::printf("empty frame:      %8.1f frames/s\n", empty);
    std::printf("game frame:       %8.1f frames/s  (%.1f%% of empty, %.3f ms per frame over empty)\n", full,
                100.0 * full / empty, 1000.0 / full - 1000.0 / empty);
    std::printf("selection frame:  %8.1f frames/s  (%.1f%% of empty)\n", selection, 100.0 * selection / empty);
    return 0;
}
