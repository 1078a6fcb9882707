// clock_shim - a preloaded clock_gettime that shifts or holds one clock as a control file says,
// so that tests can set the clock back, step it on or stop it under the real game.
//
// QUENDRA_CLOCK_CONTROL names the file. It holds an offset in milliseconds added to the clock,
// optionally followed by the word "still": the clock then stands at the reading it gave when
// "still" was first seen, until the word goes away. "rate R" after the offset makes the clock run R
// times as fast as the real one from the moment it is seen, until another rate is written (without
// it, 1): dull stretches of play pass in fewer frames. The clock is the real-time one (the wall
// clock), or the monotonic one when QUENDRA_CLOCK_SHIFTED is "monotonic"; other clocks pass
// through untouched. A sleep to a deadline on the shifted clock (clock_nanosleep with
// TIMER_ABSTIME) sleeps for the time from the shifted reading to the deadline (at the rate), so
// that a deadline taken from the shifted clock is kept as the process meant it.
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

// The running clock, real time scaled by the rate: at the last change of rate the real clock read
// fromNs and the scaled one toNs.
bool paced = false;
double pace = 1;
long long fromNs = 0, toNs = 0;

// The control file's offset, whether the clock stands still and its rate; false when it cannot be read.
bool readControl(long long& offsetMs, bool& still, double& rate) {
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
    const char* rateWord = std::strstr(end, "rate ");
    rate = rateWord != nullptr ? std::strtod(rateWord + 5, nullptr) : 1;
    if (!(rate > 0))
        rate = 1;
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

long long nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The real reading run at the rate; the very same reading while the rate has stayed 1.
void scale(timespec& t, double rate) {
    const long long realNs = nanoseconds(t);
    if (!paced) {
        paced = true;
        fromNs = toNs = realNs;
    }
    if (rate != pace) {
        toNs += static_cast<long long>((realNs - fromNs) * pace);
        fromNs = realNs;
        pace = rate;
    }
    const long long scaledNs = toNs + static_cast<long long>((realNs - fromNs) * pace);
    t.tv_sec = static_cast<time_t>(scaledNs / 1000000000LL);
    t.tv_nsec = static_cast<long>(scaledNs % 1000000000LL);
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
    double rate = 1;
    if (status != 0 || clock != shiftedClock() || !readControl(offsetMs, still, rate))
        return status;
    std::lock_guard<std::mutex> hold(controlLock);
    scale(*now, rate);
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
    ns = static_cast<long long>(ns / pace);
    const timespec relative = {static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    return real(clock, 0, &relative, nullptr);
}
