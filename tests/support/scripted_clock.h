// scripted_clock - a clock_gettime that a test scripts. For a test linked with
// -Wl,--wrap=clock_gettime and built with support/scripted_clock.cpp: while a clock is scripted it
// answers with the given readings, one per call, and the last one again once they run out; every
// other clock, and this one once the script is stopped, is the real clock.
#pragma once

#include <ctime>
#include <deque>

// Scripts the clock with these readings, in place of any still to come.
void scriptClock(clockid_t clock, std::deque<timespec> readings);

// The real clock again for every clock.
void stopScriptingClock();

// The real clock_gettime, which the wrap leaves reachable.
extern "C" int __real_clock_gettime(clockid_t clock, timespec* now);
