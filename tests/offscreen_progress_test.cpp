// The export's progress on standard error: on a terminal a bar redrawn in place at most ten times
// a second, ending full; on a pipe nothing until one closing line.
#include <time.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/export_frames.h"
#include "support/files.h"

namespace {

// Exports 2000 made-up frames in a child process and judges the progress text that the child
// leaves on standard error. The child sends its time back on standard output and its success in
// the exit status, which keeps standard error free for the progress alone. Each test checks that
// status first; the terminal test then uses the time to limit how many bars may have been drawn.
const int frameCount = 2000;

double monotonicSeconds() {
    timespec now;
    // The monotonic clock, so that setting the system's time during an export cannot distort the
    // measured length.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// In a child: small pictures as fast as they can be written; the time it took on standard output.
ChildRun exportInChild(const std::string& out, bool onTerminal) {
    return runInChild(
        [&] {
            // Made before the clock is read: time spent on the pictures would otherwise loosen the
            // limit on the number of bars.
            const std::vector<Frame> frames = madeUpFrames(16, 12, frameCount);
            const double start = monotonicSeconds();
            const bool done = exportFrames(out, 16, 12, 30, frames);
            std::printf("%.3f", monotonicSeconds() - start);
            return done ? 0 : 1;
        },
        onTerminal);
}

TEST(ExportProgress, OnATerminalIsABarRedrawnAtMostTenTimesASecond) {
    ScratchFolder scratch("export-progress");
    const ChildRun run = exportInChild(scratch.file("pictures"), true);
    ASSERT_EQ(run.status, 0) << run.errors;
    const double seconds = std::stod(run.output);
    const std::regex bar("\rquendra-burger: \\[([#-]{20})\\] +([0-9]+)%  ([0-9]+)/2000 frames  ([0-9]+:[0-9]{2}|\\?) left *");
    std::vector<std::string> draws;
    for (auto it = std::sregex_iterator(run.errors.begin(), run.errors.end(), bar); it != std::sregex_iterator(); ++it)
        draws.push_back(it->str());
    ASSERT_FALSE(draws.empty()) << run.errors;
    std::string joined;
    for (const std::string& d : draws)
        joined += d;
    EXPECT_EQ(joined + "\n", run.errors) << "only bars, and the line ended after the last";
    // The two extra leave room for the first bar and the closing one: an export of 0.5 s may draw
    // 10 * 0.5 + 2 = 7.
    EXPECT_LE(static_cast<double>(draws.size()), 10 * seconds + 2) << draws.size() << " bars in " << seconds << " s";
    std::smatch last;
    ASSERT_TRUE(std::regex_match(draws.back(), last, bar));
    EXPECT_EQ(last[1].str(), std::string(20, '#'));
    EXPECT_EQ(last[2].str(), "100");
    EXPECT_EQ(last[3].str(), "2000");
    EXPECT_EQ(last[4].str(), "0:00");
    std::smatch first;
    ASSERT_TRUE(std::regex_match(draws.front(), first, bar));
    EXPECT_EQ(first[3].str(), "1") << "the first frame is shown at once";
}

TEST(ExportProgress, OnAPipeIsOneLineAtTheEnd) {
    ScratchFolder scratch("export-progress");
    const std::string out = scratch.file("pictures");
    const ChildRun run = exportInChild(out, false);
    ASSERT_EQ(run.status, 0) << run.errors;
    // regex_match has to cover the whole text, so even one bar drawn before the closing line
    // fails.
    EXPECT_TRUE(std::regex_match(run.errors, std::regex("quendra-burger: exported 2000 frames of 16x12 to '" + out +
                                                        "': [0-9.]+ (kB|MB) in [0-9]+\\.[0-9] s\n")))
        << run.errors;
}

}  // namespace
