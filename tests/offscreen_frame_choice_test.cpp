// Which recorded turn each exported frame shows: the last turn at or before k / N seconds, over a
// table of turn times with the first frame, equal times, gaps and the last turn.
#include <gtest/gtest.h>

#include <vector>

#include "offscreen/frame_choice.h"

namespace {

struct FrameCase {
    const char* what;
    std::vector<double> turnTimes;  // seconds from the recording's start
    int fps;
    long frame;
    int expectedTurn;               // worked out by hand from the rule
};

const std::vector<double> play = {0, 0.05, 0.1, 0.1, 0.35, 1.0};

const FrameCase frameCases[] = {
    {"the first frame shows the first turn", play, 10, 0, 0},
    {"of two turns at the same time, the later", play, 10, 1, 3},
    {"a gap between turns holds the last one", play, 10, 2, 3},
    {"still held just before the next turn", play, 10, 3, 3},
    {"the turn after the gap", play, 10, 4, 4},
    {"the last frame before the last turn", play, 10, 9, 4},
    {"the last turn, at its very time", play, 10, 10, 5},
    {"past the end, still the last turn", play, 10, 11, 5},
    {"a turn between two frames is seen at the next", play, 4, 1, 3},
    {"the turn at 0.35 s first shown at 0.5 s", play, 4, 2, 4},
    {"k / N equal to a decimal time: 3 / 30 is 0.1", {0, 0.0999, 0.1, 0.2}, 30, 3, 2},
    {"29 / 100 is 0.29 though 0.29 * 100 is not 29", {0, 0.28, 0.29, 0.3}, 100, 29, 2},
    {"before the first turn: none", {0.2, 0.4}, 10, 1, -1},
    {"the first turn reached", {0.2, 0.4}, 10, 2, 0},
    {"one turn only", {0}, 30, 0, 0},
    {"no turns at all", {}, 30, 0, -1},
};

TEST(FrameChoice, ShowsTheLastTurnAtOrBeforeTheFramesTime) {
    for (const FrameCase& c : frameCases)
        EXPECT_EQ(turnForFrame(c.turnTimes.data(), static_cast<int>(c.turnTimes.size()), c.frame, c.fps),
                  c.expectedTurn)
            << c.what;
}

struct LengthCase {
    double lastTurnTime;
    int fps;
    long expectedFrames;  // frames 0 .. k with k / fps at or before the last turn
};

const LengthCase lengthCases[] = {
    {0, 30, 1},     {1.0, 10, 11},    {0.99, 10, 10},   {0.1, 30, 4},
    {0.29, 100, 30},  // 0.29 * 100 rounds below 29
    {600, 30, 18001}, {599.999, 30, 18000}, {2.5, 1, 3}, {0.004, 240, 1}, {0.0042, 240, 2},
};

TEST(FrameChoice, LastsAsLongAsTheGame) {
    for (const LengthCase& c : lengthCases)
        EXPECT_EQ(framesForRecording(c.lastTurnTime, c.fps), c.expectedFrames)
            << c.lastTurnTime << " s at " << c.fps << " frames a second";
}

// The last frame comes at or before the last turn, and the one after it would come later.
TEST(FrameChoice, EndsWithTheLastFrameBeforeTheEnd) {
    for (const LengthCase& c : lengthCases) {
        const long frames = framesForRecording(c.lastTurnTime, c.fps);
        EXPECT_LE(static_cast<double>(frames - 1) / c.fps, c.lastTurnTime);
        EXPECT_GT(static_cast<double>(frames) / c.fps, c.lastTurnTime);
    }
}

}  // namespace
