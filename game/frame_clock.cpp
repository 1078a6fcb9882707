// frame_clock - the one clock the game reads; every motion and countdown of the game scales with
// the frame time measured here.
#include "game/frame_clock.h"

#include "base/monotonic_clock.h"

FrameClock frameClock;

ClockSample readGameClock() {
    // Monotonic, so setting the system clock moves nothing in the game; only differences are used.
    const timespec now = monotonicNow();
    ClockSample sample;
    sample.seconds = now.tv_sec;
    sample.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return frameClock.readingFilter ? frameClock.readingFilter(sample) : sample;
}

int elapsedMs() {
    const ClockSample now = readGameClock();
    // Wraps in 32 bits as an int sum would; the seconds subtract in 64-bit unsigned, since a replay's
    // readings may lie anywhere in the 64-bit range and only the low 32 bits are kept.
    const unsigned int seconds = static_cast<unsigned int>(static_cast<unsigned long long>(now.seconds) -
                                                           static_cast<unsigned long long>(game.startTime.seconds));
    const unsigned int ms = seconds * 1000u - static_cast<unsigned int>(game.startTime.milliseconds) +
                            static_cast<unsigned int>(now.milliseconds);
    return static_cast<int>(ms);
}

void startClock() {
    game.startTime = readGameClock();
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
