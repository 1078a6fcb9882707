// monotonic_clock - CLOCK_MONOTONIC through clock_gettime, the call that the clock tests wrap or preload.
#include "base/monotonic_clock.h"

timespec monotonicNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

long long monotonicNs() {
    const timespec now = monotonicNow();
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
