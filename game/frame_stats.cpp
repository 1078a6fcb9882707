// frame_stats - the "p" report of the time played and the frame times.
#include "game/frame_stats.h"

#include <cstdio>

#include "game/frame_clock.h"
#include "game/game_state.h"

void printStatistics() {
    std::printf("%d\n", elapsedMs());
    std::fflush(stdout);
    std::printf("Duration Min: %d - Duration Max: %d\n", game.minFrameTime, game.maxFrameTime);
    game.fps = static_cast<double>(game.frameCount) / elapsedMs() * 1000.0;
    std::printf("FPS: %f\n", game.fps);
}
