// frame_clock - every motion and countdown of the game scales with the time measured here.
#include "app/frame_clock.h"

#include <cstdio>
#include <ctime>

ClockSample (*wallClockHook)(ClockSample reading) = nullptr;

ClockSample readWallClock() {
    // The real-time clock, as a seconds-and-milliseconds sample: setting the system
    // clock back is seen by the game, as it would be with any wall clock.
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    ClockSample sample;
    sample.seconds = now.tv_sec;
    sample.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return wallClockHook ? wallClockHook(sample) : sample;
}

int elapsedMs() {
    const ClockSample now = readWallClock();
    // Wrap-around arithmetic in 32 bits, as a plain int sum would do.
    const unsigned int seconds = static_cast<unsigned int>(now.seconds - game.startTime.seconds);
    const unsigned int ms = seconds * 1000u - static_cast<unsigned int>(game.startTime.milliseconds) +
                            static_cast<unsigned int>(now.milliseconds);
    return static_cast<int>(ms);
}

void startClock() {
    game.startTime = readWallClock();
}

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
