// heap_sampler - a preloaded library that notes the heap in use of the process it is loaded into:
// the file that QUENDRA_HEAP_LOG names gets "NS BYTES" every 250 ms from a thread of its own, NS
// in nanoseconds of the monotonic clock, BYTES what malloc's arenas have handed out and not had
// back. Blocks of 64 kB or more are mapped on their own and left out: the driver takes and gives
// back buffers of megabytes within a frame, and malloc would otherwise move that limit up after
// the first and serve the next from the arenas. The resident size moves by whole pools of the
// driver's; this moves by what is allocated, so a leak of a few bytes a frame shows.
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int logFd = -1;

void* sampleForever(void*) {
    for (;;) {
        const struct mallinfo2 heap = mallinfo2();
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%lld %zu\n",
                                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                    heap.uordblks);
        if (write(logFd, line, static_cast<size_t>(n)) != n)
            return nullptr;
        usleep(250000);
    }
}

__attribute__((constructor)) void startSampling() {
    const char* path = std::getenv("QUENDRA_HEAP_LOG");
    if (path == nullptr)
        return;
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);  // a fixed limit: also stops malloc moving it
    logFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0)
        return;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, sampleForever, nullptr) == 0)
        pthread_detach(thread);
}

}  // namespace
