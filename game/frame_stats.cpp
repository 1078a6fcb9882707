// frame_stats - every motion and countdown of the game scales with the time measured here.
#include "game/frame_stats.h"

#include <cstdio>

#include "game/clock.h"
#include "game/game_state.h"

void updateFrameClock() {
    GameState& g = game;
    g.frameCount += 1;
    // In unsigned arithmetic, so that the turn across the 32-bit clock's wrap gets its true short time.
    const unsigned int now = static_cast<unsigned int>(elapsedMs());
    g.frameDelta = static_cast<int>(now - static_cast<unsigned int>(g.lastFrameTime));
    if (g.frameDelta == 0)
        g.frameDelta = 1;
    g.lastFrameTime = elapsedMs();
    if (g.frameDelta < g.minFrameTime)
        g.minFrameTime = g.frameDelta;
    if (g.frameDelta > g.maxFrameTime)
        g.maxFrameTime = g.frameDelta;
}

void printStatistics() {
    std::printf("%d\n", elapsedMs());
    std::fflush(stdout);
    std::printf("Duration Min: %d - Duration Max: %d\n", game.minFrameTime, game.maxFrameTime);
    game.fps = static_cast<double>(game.frameCount) / elapsedMs() * 1000.0;
    std::printf("FPS: %f\n", game.fps);
}
