// swap_timer - a preloaded glXSwapBuffers that notes when each frame was shown: the file that
// QUENDRA_SWAP_LOG names gets "start NS" when the library is loaded (before main), then "swap NS"
// after every buffer swap, NS in nanoseconds of the monotonic clock.
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapBuffers = void (*)(Display*, GLXDrawable);

int logFd = -1;

void note(const char* word) {
    if (logFd < 0)
        return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %lld\n", word,
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (write(logFd, line, static_cast<size_t>(n)) != n)
        logFd = -1;
}

__attribute__((constructor)) void openLog() {
    const char* path = std::getenv("QUENDRA_SWAP_LOG");
    if (path != nullptr)
        logFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    note("start");
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const SwapBuffers real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    note("swap");
}
