// elapsed - how long a test has waited, on the steady clock.
#pragma once

#include <chrono>

using Clock = std::chrono::steady_clock;

inline double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

inline double secondsSince(Clock::time_point start) {
    return secondsBetween(start, Clock::now());
}

inline int msSince(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}
