// swap_timer - a preloaded glXSwapBuffers that notes when each frame was shown: the file that
// QUENDRA_SWAP_LOG names gets "start NS" when the library is loaded (before main) and
// the same moment on the calendar clock as "startwall NS" (for a launcher that notes its exec on
// that clock), then "swap NS" after every buffer swap and "select NS" as every selection pass
// begins (glRenderMode(GL_SELECT)); NS in nanoseconds, of the monotonic clock but for startwall.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapBuffers = void (*)(Display*, GLXDrawable);
using RenderMode = GLint (*)(GLenum);

int logFd = -1;

void note(const char* word, clockid_t clock = CLOCK_MONOTONIC) {
    if (logFd < 0)
        return;
    timespec now;
    clock_gettime(clock, &now);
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
    note("startwall", CLOCK_REALTIME);
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const SwapBuffers real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    note("swap");
}

extern "C" GLint glRenderMode(GLenum mode) {
    static const RenderMode real = reinterpret_cast<RenderMode>(dlsym(RTLD_NEXT, "glRenderMode"));
    if (mode == GL_SELECT)
        note("select");
    return real(mode);
}
