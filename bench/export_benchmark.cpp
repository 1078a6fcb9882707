// Prints frames a second of each export sink (PNG pictures, .mp4, .webm) at 500 x 500 and
// 1920 x 1080, fed synthetic frames, and how many times faster than real time that is at 30
// frames a second. Not a test: figures only.
//   quendra-export-benchmark [seconds of video per run, default 10]
#include <ftw.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "offscreen/frame_sink.h"

namespace {

const int fps = 30;
const int distinctFrames = 60;

int removeEntry(const char* path, const struct stat*, int, FTW*) {
    return remove(path);
}

double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Frames like the game's: a shaded floor and walls, flat-coloured boxes that move and turn, thin
// lines; made before the clock starts.
std::vector<std::vector<unsigned char>> syntheticFrames(int width, int height) {
    std::vector<std::vector<unsigned char>> frames(distinctFrames);
    for (int k = 0; k < distinctFrames; ++k) {
        std::vector<unsigned char>& rgb = frames[k];
        rgb.resize(3 * static_cast<size_t>(width) * height);
        const double t = 2 * M_PI * k / distinctFrames;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
                const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
                int r = static_cast<int>(60 + 80 * v), g = static_cast<int>(50 + 60 * v), b = static_cast<int>(40 + 30 * u);
                for (int box = 0; box < 3; ++box) {
                    const double cx = 0.5 + 0.3 * std::cos(t + 2.1 * box), cy = 0.6 + 0.1 * std::sin(t + box);
                    if (std::fabs(u - cx) < 0.06 && std::fabs(v - cy) < 0.05) {
                        r = 200 - 40 * box;
                        g = 120 + 50 * box;
                        b = 60 + 30 * box;
                    }
                }
                if ((x + y + k) % 97 == 0)
                    r = g = b = 128;
                p[0] = static_cast<unsigned char>(r);
                p[1] = static_cast<unsigned char>(g);
                p[2] = static_cast<unsigned char>(b);
            }
    }
    return frames;
}

// One export of frameCount frames; frames a second, or a negative number when it failed.
double timeExport(const std::string& out, int width, int height, long frameCount,
                  const std::vector<std::vector<unsigned char>>& frames) {
    if (chooseExport(out.c_str()) != 0)
        return -1;
    const double start = monotonicSeconds();
    if (!openExport(width, height, fps, frameCount))
        return -1;
    for (long k = 0; k < frameCount; ++k)
        if (!writeExportFrame(frames[static_cast<size_t>(k % distinctFrames)].data()))
            return -1;
    if (!finishExport())
        return -1;
    return static_cast<double>(frameCount) / (monotonicSeconds() - start);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    char scratch[] = "/tmp/quendra-export-benchmark-XXXXXX";
    if (mkdtemp(scratch) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const long frameCount = static_cast<long>(seconds * fps);
    std::printf("%ld synthetic frames each (%.0f s at %d frames a second), %ld cores\n", frameCount, seconds, fps,
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-11s %-6s %12s %18s\n", "size", "sink", "frames/s", "x real time");
    const int sizes[2][2] = {{500, 500}, {1920, 1080}};
    const char* names[] = {"pictures", "video.mp4", "video.webm"};
    for (const auto& size : sizes) {
        const auto frames = syntheticFrames(size[0], size[1]);
        for (const char* name : names) {
            const std::string out = std::string(scratch) + "/" + std::to_string(size[0]) + "-" + name;
            const double rate = timeExport(out, size[0], size[1], frameCount, frames);
            const std::string sink = name[5] == '.' ? std::string(name + 5) : "PNG";
            std::printf("%4dx%-6d %-6s %12.1f %18.1f\n", size[0], size[1], sink.c_str(), rate, rate / fps);
            std::fflush(stdout);
            nftw(out.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        }
    }
    rmdir(scratch);
    return 0;
}
