// The real game started in a folder where some images are bad in every way a folder can
// make them bad: it must start at once, name each bad file once on standard error, and play a
// served order, replayed from a recording written here as fast as it draws.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"
#include "support/served_order.h"
#include "support/scripted_play.h"
#include "support/session_script.h"

#ifndef QUENDRA_TEXTURE_DIR
#error "QUENDRA_TEXTURE_DIR must name the folder the game reads its images from"
#endif

namespace {

// fifo: no writer, so a read ends at once; heldFifo: a writer (the test) holds it open and never
// writes, so a read would wait for ever.
enum Kind { missing, empty, truncated, bitmapP1, bitmapP4, absurdSize, directory, unreadable, fifo, heldFifo,
            danglingLink };

struct BadImage {
    const char* file;  // an image the game reads, none of them texture 0
    Kind kind;
};

// Glyphs the first order's board does not need, surfaces and one tile.
const BadImage badImages[] = {
    {"text-Q.ppm", missing},   {"text-W.ppm", empty},      {"belt.ppm", truncated},
    {"text-X.ppm", bitmapP1},  {"text-Y.ppm", bitmapP4},   {"floor.ppm", absurdSize},
    {"text-J.ppm", directory}, {"text-K.ppm", unreadable}, {"text-V.ppm", fifo},
    {"text-Z.ppm", heldFifo},  {"ketchup.ppm", danglingLink},
};

// Copies the first half of the real image, so the rest is missing.
void writeTruncated(const std::string& from, const std::string& to) {
    const std::string bytes = readFile(from);
    writeFile(to, bytes.substr(0, bytes.size() / 2));
}

// Puts the bad file in place; a writer's descriptor that must stay open goes to `held`.
bool plant(const BadImage& bad, const std::string& folder, std::vector<int>& held) {
    const std::string path = folder + "/" + bad.file;
    std::remove(path.c_str());
    switch (bad.kind) {
    case missing: return true;
    case empty: writeFile(path, ""); return true;
    case truncated: writeTruncated(std::string(QUENDRA_TEXTURE_DIR) + "/" + bad.file, path); return true;
    case bitmapP1: writeFile(path, "P1\n2 2\n0 1 1 0\n"); return true;
    case bitmapP4: writeFile(path, "P4\n8 1\n\x55"); return true;
    case absurdSize: writeFile(path, "P5\n8192 8192\n255\n"); return true;
    case directory: return mkdir(path.c_str(), 0755) == 0;
    case unreadable: writeFile(path, "P5\n1 1\n255\n\x7f"); return chmod(path.c_str(), 0) == 0;
    case fifo: return mkfifo(path.c_str(), 0644) == 0;
    case heldFifo: {
        // Opened for reading and writing, which never waits: the FIFO then has a writer.
        const int fd = mkfifo(path.c_str(), 0644) == 0 ? open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1;
        if (fd >= 0)
            held.push_back(fd);
        return fd >= 0;
    }
    case danglingLink: return symlink("no-such-image.ppm", path.c_str()) == 0;
    }
    return false;
}

size_t occurrences(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// The whole line of standard error in which the file's name stands in quotes; empty when none.
std::string lineNaming(const std::string& errors, const char* file) {
    const size_t at = errors.find(std::string("\"") + file + "\"");
    if (at == std::string::npos)
        return "";
    const size_t newlineBefore = errors.rfind('\n', at);
    const size_t start = newlineBefore == std::string::npos ? 0 : newlineBefore + 1;
    return errors.substr(start, errors.find('\n', at) - start);
}

class BadImages : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.made());
        folder = scratch.path();
        // Every image linked from the built folder, then the bad ones put in their place.
        const std::string linkAll = "ln -s '" + std::string(QUENDRA_TEXTURE_DIR) + "'/* '" + folder + "'/";
        ASSERT_EQ(runProgram(shellCommand(linkAll)).status, 0);
    }
    void TearDown() override {
        stopGame(player);
        for (int fd : heldWriters)
            close(fd);
    }

    ScratchFolder scratch{"quendra-bad-images"};
    std::vector<int> heldWriters;
    std::string folder;
    GameProcess player;
};

TEST_F(BadImages, StartAtOnceNameEachOnceAndPlayAServedOrder) {
    // Permissions do not stop root, so that row cannot be made as root.
    const bool asRoot = geteuid() == 0;
    for (const BadImage& bad : badImages) {
        if (bad.kind == unreadable && asRoot) {
            std::printf("[ NOTE     ] running as root: \"%s\" stays readable, its row is skipped\n", bad.file);
            continue;
        }
        ASSERT_TRUE(plant(bad, folder, heldWriters)) << bad.file;
    }

    const ScriptedGame served = servedOrderGame(1798618696u, false);
    const std::string recording = writeScript(served.script, "bad-images");
    GameCommand how = heldReplay(recording);
    how.workingDir = folder;
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works", 10000)) << "start-up did not finish within 10 s";
    const double seconds = secondsSince(start);
    std::printf("[ FIGURE   ] start-up with %zu bad images: %.2f s (window to \"text-0.ppm Works\")\n",
                sizeof badImages / sizeof badImages[0], seconds);
    EXPECT_EQ(player.lines[0], "Started");
    EXPECT_EQ(player.lines[1], "text-0.ppm Works");
    // The peak of a start-up that read an 8192 x 8192 header in 17 bytes as an image was 570 MB.
    const long peakKb = residentKb(player, "VmHWM:");
    std::printf("[ FIGURE   ] peak resident memory after start-up: %ld kB\n", peakKb);
    EXPECT_LT(peakKb, 200 * 1024);

    // The order's burger built with clicks on the tiles and the riding burger, and served.
    const bool replayed = waitForReplayEnd(player);
    unlink(recording.c_str());
    ASSERT_TRUE(replayed) << "the replay did not end";
    EXPECT_EQ(consoleText(player), served.console);
    EXPECT_EQ(divergenceLines(player.errors), std::vector<std::string>());

    pumpErrors(player, 100);
    for (const BadImage& bad : badImages) {
        if (bad.kind == unreadable && asRoot)
            continue;
        EXPECT_EQ(occurrences(player.errors, std::string("\"") + bad.file + "\""), 1u)
            << bad.file << " on standard error:\n" << player.errors;
        // The game's own line, so it starts with the game's name.
        EXPECT_EQ(lineNaming(player.errors, bad.file).rfind("quendra-burger: ", 0), 0u)
            << bad.file << " on standard error:\n" << player.errors;
    }
    // A FIFO is no image, with a writer or without: the same line as for a file that cannot be read.
    for (const char* file : {"text-V.ppm", "text-Z.ppm"})
        EXPECT_EQ(lineNaming(player.errors, file),
                  std::string("quendra-burger: Cannot read the image \"") + file +
                      "\"; showing a placeholder instead. The game looks for its images in the working directory.");
    // The reader's refusal of each bitmap is written as it always was, without the name.
    EXPECT_EQ(occurrences("\n" + player.errors, "\nBitmaps not implemented\n"), 2u) << player.errors;
    // Every line on standard error is about one bad file, the bitmap refusals or the driver (the
    // replay's frame report aside).
    size_t lines = 0;
    for (char c : withoutFrameReport(player.errors))
        lines += c == '\n';
    EXPECT_LE(lines, sizeof badImages / sizeof badImages[0] + 3) << player.errors;

    // Escape ends the held replay, with status 0 when nothing diverged.
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
}

}  // namespace
