// scripted_clock - the wrapped clock_gettime: the scripted readings, else the real clock.
#include "support/scripted_clock.h"

#include <utility>

namespace {

bool scripted = false;
clockid_t scriptedClock = CLOCK_MONOTONIC;
std::deque<timespec> readings;
// Outlives each script: an empty script answers with the last reading served before it, or with
// zero if there was none.
timespec lastReading;

}  // namespace

void scriptClock(clockid_t clock, std::deque<timespec> script) {
    scripted = true;
    scriptedClock = clock;
    readings = std::move(script);
}

void stopScriptingClock() {
    scripted = false;
}

// C linkage keeps the name unmangled, so it matches the symbol to which the linker's --wrap
// redirects clock_gettime calls.
extern "C" int __wrap_clock_gettime(clockid_t clock, timespec* now) {
    if (!scripted || clock != scriptedClock)
        return __real_clock_gettime(clock, now);
    if (!readings.empty()) {
        lastReading = readings.front();
        readings.pop_front();
    }
    *now = lastReading;
    return 0;
}
