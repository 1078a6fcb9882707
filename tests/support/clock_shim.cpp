// clock_shim - a preloaded clock_gettime that shifts or holds one clock as a control file says,
// so that tests can set the clock back, step it on or stop it under the real game.
//
// QUENDRA_CLOCK_CONTROL names the file. It holds an offset in milliseconds added to the clock,
// optionally followed by the word "still": the clock then stands at the reading it gave when
// "still" was first seen, until the word goes away. The clock is the real-time one (the wall
// clock), or the monotonic one when QUENDRA_CLOCK_SHIFTED is "monotonic"; other clocks pass
// through untouched. A sleep to a deadline on the shifted clock (clock_nanosleep with
// TIMER_ABSTIME) sleeps for the time from the shifted reading to the deadline, so that a
// deadline taken from the shifted clock is kept as the process meant it.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

using ClockGettime = int (*)(clockid_t, timespec*);
using ClockNanosleep = int (*)(clockid_t, int, const timespec*, timespec*);

std::mutex controlLock;
bool standing = false;
timespec standingAt;

// The control file's offset and whether the clock stands still; false when it cannot be read.
bool readControl(long long& offsetMs, bool& still) {
    const char* path = std::getenv("QUENDRA_CLOCK_CONTROL");
    if (path == nullptr)
        return false;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[64];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return false;
    text[n] = '\0';
    char* end = nullptr;
    offsetMs = std::strtoll(text, &end, 10);
    still = std::strstr(end, "still") != nullptr;
    return true;
}

void shift(timespec& t, long long offsetMs) {
    long long ns = static_cast<long long>(t.tv_nsec) + (offsetMs % 1000) * 1000000LL;
    long long seconds = static_cast<long long>(t.tv_sec) + offsetMs / 1000;
    if (ns < 0) {
        ns += 1000000000LL;
        seconds -= 1;
    } else if (ns >= 1000000000LL) {
        ns -= 1000000000LL;
        seconds += 1;
    }
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_nsec = static_cast<long>(ns);
}

clockid_t shiftedClock() {
    const char* name = std::getenv("QUENDRA_CLOCK_SHIFTED");
    return name != nullptr && std::strcmp(name, "monotonic") == 0 ? CLOCK_MONOTONIC : CLOCK_REALTIME;
}

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* now) {
    static const ClockGettime real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int status = real(clock, now);
    long long offsetMs = 0;
    bool still = false;
    if (status != 0 || clock != shiftedClock() || !readControl(offsetMs, still))
        return status;
    std::lock_guard<std::mutex> hold(controlLock);
    shift(*now, offsetMs);
    if (!still) {
        standing = false;
    } else if (!standing) {
        standing = true;
        standingAt = *now;
    } else {
        *now = standingAt;
    }
    return status;
}

extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remaining) {
    static const ClockNanosleep real = reinterpret_cast<ClockNanosleep>(dlsym(RTLD_NEXT, "clock_nanosleep"));
    if (clock != shiftedClock() || (flags & TIMER_ABSTIME) == 0)
        return real(clock, flags, request, remaining);
    timespec now;
    clock_gettime(clock, &now);
    long long ns = (static_cast<long long>(request->tv_sec) - now.tv_sec) * 1000000000LL + request->tv_nsec -
                   now.tv_nsec;
    if (ns <= 0)
        return 0;
    const timespec relative = {static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    return real(clock, 0, &relative, nullptr);
}
