// monotonic_clock - the one reading of the monotonic clock, which setting the system clock back or
// on does not move; its seconds count from an unspecified instant, so only differences mean anything.
#pragma once

#include <ctime>

// The monotonic clock now, as seconds and nanoseconds.
timespec monotonicNow();

// The monotonic clock now, in nanoseconds, for measuring spans and setting deadlines.
long long monotonicNs();
