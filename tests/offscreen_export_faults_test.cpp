// An export that cannot be made whole: ffmpeg missing from PATH, ffmpeg killed mid-way, a full
// disk, an unwritable folder, SIGTERM or SIGINT during the run. Each says why in one line, ends with its
// own status, and leaves nothing partial behind (an old OUT as it was).
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "offscreen/frame_sink.h"
#include "offscreen/offscreen_state.h"
#include "support/captured_output.h"
#include "support/child_run.h"
#include "support/export_frames.h"
#include "support/files.h"
#include "support/program_run.h"

namespace {

const std::string endings = "; an export takes a name ending in .mp4 (H.264), .webm (VP9), .mkv (H.264 in Matroska) "
                            "or .gif, or a folder for numbered PNG pictures (new, or existing and empty)";

// The status a front-end ends an export with: 2 before any work, the failure status after it.
int exportStatus(const std::string& out, int width, int height, const std::vector<Frame>& frames) {
    if (chooseExport(out.c_str()) != 0)
        return 2;
    return exportFrames(out, width, height, 30, frames) ? 0 : exportFailedStatus;
}

// Frames that do not compress: a few of them fill a small disk.
std::vector<Frame> noiseFrames(int width, int height, int count) {
    std::mt19937 draw(28);
    std::vector<Frame> frames(static_cast<size_t>(count), Frame(3 * static_cast<size_t>(width) * height));
    for (Frame& frame : frames)
        for (unsigned char& sample : frame)
            sample = static_cast<unsigned char>(draw());
    return frames;
}

// PATH set for the test's own process while the object lives.
class PathSetTo {
public:
    explicit PathSetTo(const std::string& path) : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", path.c_str(), 1);
    }
    ~PathSetTo() { setenv("PATH", saved.c_str(), 1); }

private:
    std::string saved;
};

// [SECTION] ffmpeg missing

TEST(ExportFaults, FfmpegMissingFromPathIsNamedBeforeAnyWork) {
    ScratchFolder scratch("export-faults");
    ScratchFolder emptyBin("export-faults-bin");
    PathSetTo path(emptyBin.path());
    for (const char* name : {"game.mp4", "game.webm", "game.mkv", "game.gif"}) {
        const std::string out = scratch.file(name);
        int status = -1;
        const std::string errors = stderrOf([&] { status = exportStatus(out, 8, 8, madeUpFrames(8, 8, 2)); });
        EXPECT_EQ(status, 2);
        EXPECT_EQ(errors, "quendra-burger: cannot export to '" + out +
                              "': the program ffmpeg is not on PATH (Debian package ffmpeg)\n");
    }
    EXPECT_TRUE(entriesOf(scratch.path()).empty());
    // Pictures need nothing more.
    const std::string pictures = scratch.file("pictures");
    EXPECT_EQ(stderrOf([&] { EXPECT_EQ(exportStatus(pictures, 8, 8, madeUpFrames(8, 8, 2)), 0); }).find("exported 2"),
              16u);
}

// [SECTION] ffmpeg killed

struct KillCase {
    const char* name;
    bool beforeFinish;  // killed after the last frame, as the export ends; else while frames still come
};

const KillCase killCases[] = {
    {"game.webm", false}, {"game.mp4", false}, {"game.gif", false}, {"game.webm", true}, {"game.mkv", true},
};

TEST(ExportFaults, FfmpegKilledMidwayLeavesTheOldVideo) {
    for (const KillCase& c : killCases) {
        ScratchFolder scratch("export-faults");
        const std::string out = scratch.file(c.name);
        ASSERT_TRUE(writeFile(out, "the old video"));
        const std::vector<Frame> frames = madeUpFrames(64, 48, 4);
        bool failed = false;
        const std::string errors = stderrOf([&] {
            ASSERT_EQ(chooseExport(out.c_str()), 0);
            ASSERT_TRUE(openExport(64, 48, 30, 1000));
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(writeExportFrame(frames[static_cast<size_t>(k)].data()));
            ASSERT_GT(offscreenState.run.encoder, 0);
            kill(offscreenState.run.encoder, SIGKILL);
            if (c.beforeFinish) {
                failed = !finishExport();
                return;
            }
            for (int k = 0; k < 1000 && !failed; ++k)  // until the pipe finds no reader
                failed = !writeExportFrame(frames[static_cast<size_t>(k % 4)].data());
        });
        EXPECT_TRUE(failed) << c.name;
        EXPECT_EQ(errors, "quendra-burger: export to '" + out + "' failed: ffmpeg was ended by signal 9 (Killed)\n")
            << c.name;
        EXPECT_EQ(readFile(out), "the old video") << c.name;
        EXPECT_EQ(entriesOf(scratch.path()), std::vector<std::string>{c.name}) << c.name << ": the partial video left";
        EXPECT_EQ(offscreenState.run.kind, exportNothing);
    }
}

// [SECTION] A full disk and an unwritable folder, in a child of their own

// In the child: a private mount namespace (as root, or as a user with a namespace of its own)
// with a tmpfs of 256 kB on folder. False when neither can be had.
bool mountSmallDisk(const std::string& folder) {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
        writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

struct FaultCase {
    const char* name;
    const char* line;  // the line on standard error, as a pattern after "export to 'OUT' failed: "
};

TEST(ExportFaults, AFullDiskIsNamedAndEmptied) {
    const FaultCase cases[] = {
        {"pictures", "cannot write '.*/pictures\\.part-[A-Za-z0-9]{6}/frame-00000[1-9]\\.png': No space left on device"},
        {"game.webm", "ffmpeg: .*No space left on device.*"},
        {"game.mp4", "ffmpeg: .*No space left on device.*"},
    };
    for (const FaultCase& c : cases) {
        ScratchFolder scratch("export-faults");
        const std::string disk = scratch.file("disk");
        ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
        const std::string out = disk + "/" + c.name;
        const ChildRun run = runInChild([&] {
            if (!mountSmallDisk(disk))
                return 77;
            const int status = exportStatus(out, 320, 240, noiseFrames(320, 240, 20));
            std::printf("left:");
            for (const std::string& name : entriesOf(disk))
                std::printf(" %s", name.c_str());
            return status;
        });
        if (run.status == 77)
            GTEST_SKIP() << "no mount namespace for a small disk";
        EXPECT_EQ(run.status, exportFailedStatus) << c.name;
        EXPECT_TRUE(std::regex_match(run.errors, std::regex("quendra-burger: export to '" + out + "' failed: " +
                                                            c.line + "\n")))
            << run.errors;
        EXPECT_EQ(run.output, "left:") << c.name;
    }
}

// A folder the user may not write to (as root, the child becomes nobody, whom the bits stop).
TEST(ExportFaults, AnUnwritableFolderIsNamed) {
    ScratchFolder scratch("export-faults");
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    const std::string folder = scratch.file("locked");
    ASSERT_EQ(mkdir(folder.c_str(), 0555), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pictures", "cannot make a folder beside it: Permission denied"},
        {"game.webm", "cannot write '" + folder + "/game.webm.part': Permission denied"},
        {"game.gif", "cannot write '" + folder + "/game.gif.part': Permission denied"},
    };
    for (const auto& [name, line] : cases) {
        const std::string out = folder + "/" + name;
        const ChildRun run = runInChild([&] {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                return 77;
            return exportStatus(out, 16, 16, madeUpFrames(16, 16, 3));
        });
        ASSERT_NE(run.status, 77) << "could not become nobody";
        EXPECT_EQ(run.status, exportFailedStatus) << name;
        EXPECT_EQ(run.errors, "quendra-burger: export to '" + out + "' failed: " + line + "\n");
    }
    EXPECT_TRUE(entriesOf(folder).empty());
}

// [SECTION] SIGTERM and SIGINT

// How the child's ending on SIGTERM removes the partial output: from the handler itself, or
// noted by the handler and done before the next frame, as the game's loop acts on signals.
enum class Ending { inHandler, onNextFrame };

volatile sig_atomic_t noted = 0;

void abandonAndEnd(int signalNumber) {
    abandonExport();
    _exit(128 + signalNumber);
}

void noteOnly(int signalNumber) {
    noted = signalNumber;
}

// The child: an export that would run for minutes, a line on standard output once frames flow.
[[noreturn]] void exportUntilEnded(const std::string& out, Ending ending, int reportFd) {
    struct sigaction action = {};
    action.sa_handler = ending == Ending::inHandler ? abandonAndEnd : noteOnly;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    const std::vector<Frame> frames = madeUpFrames(96, 64, 8);
    if (chooseExport(out.c_str()) != 0 || !openExport(96, 64, 30, 1000000))
        _exit(1);
    for (long k = 0; k < 1000000; ++k) {
        if (noted != 0) {
            abandonExport();
            _exit(128 + noted);
        }
        if (!writeExportFrame(frames[static_cast<size_t>(k % 8)].data()))
            _exit(exportFailedStatus);
        if (k == 5) {
            const std::string line = "encoder " + std::to_string(offscreenState.run.encoder) + "\n";
            if (write(reportFd, line.data(), line.size()) < 0)
                _exit(1);
        }
    }
    _exit(0);
}

bool processGone(pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kill(pid, 0) == 0 || errno != ESRCH) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(ExportFaults, SigtermOrSigintRemovesThePartialOutput) {
    for (int signalNumber : {SIGTERM, SIGINT})
        for (Ending ending : {Ending::inHandler, Ending::onNextFrame})
            for (const char* name : {"pictures", "game.webm", "game.mp4"}) {
                ScratchFolder scratch("export-faults");
                const std::string out = scratch.file(name);
                const bool video = std::string(name) != "pictures";
                if (video) {
                    ASSERT_TRUE(writeFile(out, "the old video"));
                }
                int report[2];
                ASSERT_EQ(pipe(report), 0);
                const pid_t child = fork();
                if (child == 0) {
                    close(report[0]);
                    const int quiet = open("/dev/null", O_WRONLY);
                    dup2(quiet, STDERR_FILENO);
                    exportUntilEnded(out, ending, report[1]);
                }
                close(report[1]);
                pollfd wait = {report[0], POLLIN, 0};
                ASSERT_EQ(poll(&wait, 1, 30000), 1) << "no frames flowed";
                char line[64] = {};
                ASSERT_GT(read(report[0], line, sizeof line - 1), 0);
                close(report[0]);
                const pid_t encoder = static_cast<pid_t>(std::atol(line + 8));
                EXPECT_TRUE(video ? encoder > 0 : encoder == -1) << line;
                EXPECT_EQ(entriesOf(scratch.path()).size(), video ? 2u : 1u) << "the partial output is there";
                kill(child, signalNumber);
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                const std::string how = std::string(name) + ", signal " + std::to_string(signalNumber) +
                                        (ending == Ending::inHandler ? ", in the handler" : ", on the next frame");
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signalNumber) << how << ": " << status;
                EXPECT_EQ(entriesOf(scratch.path()), video ? std::vector<std::string>{name} : std::vector<std::string>{})
                    << how;
                if (video) {
                    EXPECT_EQ(readFile(out), "the old video") << how;
                    EXPECT_TRUE(processGone(encoder)) << how << ": ffmpeg still runs";
                }
            }
}

}  // namespace
