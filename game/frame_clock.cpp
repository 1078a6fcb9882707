// frame_clock - the one clock the game reads; the frame time and statistics are built on it (game/frame_stats).
#include "game/frame_clock.h"

#include <ctime>

ClockSample (*clockReadingFilter)(ClockSample reading) = nullptr;

ClockSample readGameClock() {
    // The monotonic clock, as a seconds-and-milliseconds sample: setting the system clock back or
    // on moves nothing in the game. Its seconds count from an unspecified instant (on Linux the
    // boot, without the time spent suspended); only differences are ever used.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    ClockSample sample;
    sample.seconds = now.tv_sec;
    sample.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return clockReadingFilter ? clockReadingFilter(sample) : sample;
}

int elapsedMs() {
    const ClockSample now = readGameClock();
    // Wrap-around arithmetic in 32 bits, as a plain int sum would do.
    const unsigned int seconds = static_cast<unsigned int>(now.seconds - game.startTime.seconds);
    const unsigned int ms = seconds * 1000u - static_cast<unsigned int>(game.startTime.milliseconds) +
                            static_cast<unsigned int>(now.milliseconds);
    return static_cast<int>(ms);
}

void startClock() {
    game.startTime = readGameClock();
}
