// The real game's frame rate under Xvfb, where llvmpipe's swaps never wait: at most 60 frames a
// second by default, about N with --max-fps N, far more with --max-fps 0, read off the "p"
// statistics as a player would; and a long wait for the next frame still ends at once on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/elapsed.h"
#include "support/game_process.h"

namespace {

class FrameRate : public testing::Test {
protected:
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : player.lines)
                std::printf("console: %s\n", line.c_str());
        stopGame(player);
    }

    bool start(const std::vector<std::string>& arguments) {
        GameCommand command = builtGame();
        command.words.insert(command.words.end(), arguments.begin(), arguments.end());
        return startProgram(player, command) && waitForLine(player, "text-0.ppm Works");
    }

    // "p": the frames shown since start-up (the mean rate times the elapsed time) and the elapsed ms.
    bool report(double& frames, double& elapsedMs) {
        std::string elapsed, extremes, fps;
        if (!sendKey(player, "p") || !nextLine(player, elapsed) || !nextLine(player, extremes) ||
            !nextLine(player, fps))
            return false;
        std::smatch m;
        if (!std::regex_match(elapsed, std::regex("[0-9]+")) || !std::regex_match(fps, m, std::regex("FPS: ([0-9.]+)")))
            return false;
        elapsedMs = std::atof(elapsed.c_str());
        frames = std::atof(m[1].str().c_str()) * elapsedMs / 1000;
        return true;
    }

    // Reading the console as it comes is the only waiting here.
    void readConsoleFor(Clock::time_point from, double seconds) {
        while (secondsSince(from) < seconds)
            pumpOutput(player, 100);
    }

    GameProcess player;
};

struct RateCase {
    const char* name;
    std::vector<std::string> arguments;
    double atLeast, atMost;  // frames a second over three seconds, from 5 s after start-up
    bool waits;              // whether the idle turn is ever seen in the pacing wait meanwhile
};

// The unlimited game comes first: a lower bound is only asked where it could reach it with room to
// spare, since a machine loaded by other work slows every game alike. The upper bounds and whether
// the game ever waits hold however loaded the machine is.
const RateCase rateCases[] = {
    {"with --max-fps 0", {"--max-fps", "0"}, 0, 1e9, false},
    {"by default", {}, 40, 66, true},
    {"with --max-fps 30", {"--max-fps", "30"}, 24, 33, true},
};

// Whether the game's main thread is inside clock_nanosleep now (x86-64 system call 230), as
// /proc tells: the pacing wait.
bool sleepingInWait(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string number;
    return static_cast<bool>(in >> number) && number == "230";
}

TEST_F(FrameRate, FollowsTheLimitOfTheCommandLine) {
    double unlimited = 0;
    for (const RateCase& row : rateCases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(start(row.arguments)) << "the game did not start";
        // llvmpipe draws the first seconds slower (about 60 instead of 110 frames a second without
        // a limit, seen on the development machine): the span measured starts 5 s after start-up.
        const Clock::time_point started = Clock::now();
        readConsoleFor(started, 5);
        double frames0 = 0, elapsed0 = 0, frames1 = 0, elapsed1 = 0;
        ASSERT_TRUE(report(frames0, elapsed0));
        int waitsSeen = 0;
        for (const Clock::time_point from = Clock::now(); secondsSince(from) < 3;) {
            pumpOutput(player, 0);
            waitsSeen += sleepingInWait(player.pid);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(report(frames1, elapsed1));
        const double rate = (frames1 - frames0) / (elapsed1 - elapsed0) * 1000;
        std::printf("%s: %.1f frames a second (%.1f since start-up), seen waiting %d times\n", row.name, rate,
                    frames1 / elapsed1 * 1000, waitsSeen);
        if (!row.waits)
            unlimited = rate;
        else if (unlimited >= 1.5 * row.atLeast)
            EXPECT_GE(rate, row.atLeast) << "the unlimited game reached " << unlimited;
        else
            std::printf("%s: no lower bound, the unlimited game reached only %.1f\n", row.name, unlimited);
        EXPECT_LE(rate, row.atMost);
        EXPECT_EQ(waitsSeen > 0, row.waits) << "the pacing wait was seen " << waitsSeen << " times";
        ASSERT_TRUE(pressEscape(player));
        EXPECT_EQ(waitForExit(player), 0);
        stopGame(player);
        player = GameProcess{};
    }
}

// At one frame a second the idle turn waits most of a second; SIGTERM during the wait ends the
// game well within it, with the status of the signal.
TEST_F(FrameRate, AnEndingSignalEndsAWaitPromptly) {
    ASSERT_TRUE(start({"--max-fps", "1"}));
    double frames = 0, elapsed = 0;
    ASSERT_TRUE(report(frames, elapsed));
    const Clock::time_point looked = Clock::now();
    while (!sleepingInWait(player.pid) && secondsSince(looked) < 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sleepingInWait(player.pid)) << "the game never waited in clock_nanosleep";
    const Clock::time_point sent = Clock::now();
    ASSERT_EQ(kill(player.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(player), 128 + SIGTERM);
    EXPECT_LT(secondsSince(sent), 0.3) << "the wait was not cut short";
}

}  // namespace
