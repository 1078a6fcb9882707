// frame_pacing - the wait that keeps llvmpipe under Xvfb (whose swaps never wait) from drawing
// frames nobody sees; every motion scales with the frame time, so the game plays the same.
#include "app/frame_pacing.h"

#include <GL/glx.h>

#include <cstring>
#include <ctime>

#include "app/app_state.h"
#include "app/process_guard.h"
#include "base/monotonic_clock.h"

namespace {

const long long nsPerSecond = 1000000000LL;
const long long sliceNs = 20000000LL;  // the longest single sleep: an ending signal is seen within it

void sleepUntil(long long deadline) {
    const timespec at = {static_cast<time_t>(deadline / nsPerSecond), static_cast<long>(deadline % nsPerSecond)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);  // EINTR: the caller looks again
}

void (*procedure(const char* name))() {
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

}  // namespace

bool hasExtension(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    for (const char* p = list; p != nullptr && (p = std::strstr(p, name)) != nullptr; p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

int frameLimit(int maxFps, bool replay) {
    if (replay)
        return 0;
    return maxFps < 0 ? defaultFrameLimit : maxFps;
}

void setFrameLimit(int framesPerSecond) {
    FramePacing& p = appState.pacing;
    p.periodNs = framesPerSecond > 0 ? nsPerSecond / framesPerSecond : 0;
    p.lastSlot = 0;
    p.shownSinceWait = p.pickedSinceWait = false;
}

const char* requestSwapInterval() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return nullptr;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (hasExtension(extensions, "GLX_EXT_swap_control")) {
        if (auto set = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(procedure("glXSwapIntervalEXT"))) {
            set(display, drawable, 1);
            return "GLX_EXT_swap_control";
        }
    }
    if (hasExtension(extensions, "GLX_MESA_swap_control")) {
        if (auto set = reinterpret_cast<int (*)(unsigned int)>(procedure("glXSwapIntervalMESA"))) {
            set(1);
            return "GLX_MESA_swap_control";
        }
    }
    if (hasExtension(extensions, "GLX_SGI_swap_control")) {
        if (auto set = reinterpret_cast<int (*)(int)>(procedure("glXSwapIntervalSGI"))) {
            set(1);
            return "GLX_SGI_swap_control";
        }
    }
    return nullptr;
}

void paceByRecording(double speed) {
    appState.pacing.replaySpeed = speed;
    appState.pacing.replayOrigin = monotonicNs();
}

bool recordedTimeReached(long long recordedMs) {
    const FramePacing& p = appState.pacing;
    if (p.replaySpeed <= 0)
        return true;
    // In double: a recorded gap of years at a low speed is beyond any 64-bit count of nanoseconds.
    const double due = static_cast<double>(p.replayOrigin) + static_cast<double>(recordedMs) * 1e6 / p.replaySpeed;
    const long long now = monotonicNs();
    if (static_cast<double>(now) >= due)
        return true;
    sleepUntil(due - static_cast<double>(now) > sliceNs ? now + sliceNs : static_cast<long long>(due));
    return false;
}

void noteDisplayPass(bool swapped) {
    FramePacing& p = appState.pacing;
    (swapped ? p.shownSinceWait : p.pickedSinceWait) = true;
}

void waitForFrameSlot() {
    FramePacing& p = appState.pacing;
    const bool frameOwed = p.pickedSinceWait && !p.shownSinceWait;
    p.shownSinceWait = p.pickedSinceWait = false;
    if (p.periodNs == 0 || frameOwed)
        return;
    long long now = monotonicNs();
    long long slot = p.lastSlot + p.periodNs;
    if (p.lastSlot == 0 || now >= slot) {
        p.lastSlot = now;  // late, or the first turn: go at once, and count the next period from here
        return;
    }
    if (slot - now > p.periodNs)
        slot = now + p.periodNs;  // a clock that went back: wait one period, not until it catches up
    // Never more slices than one period holds, so that a clock that stood still cannot hold the
    // game here.
    for (long long slices = p.periodNs / sliceNs + 1; now < slot && slices > 0; --slices) {
        sleepUntil(slot - now > sliceNs ? now + sliceNs : slot);
        endOnSignal();
        now = monotonicNs();
    }
    p.lastSlot = slot;
}
