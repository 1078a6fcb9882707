// A window made larger than the game can draw: with no window manager to hold it, the X server
// grants any size asked for. The game must play on through it, end with 0 on Escape, and record
// the size as the window system reported it, in a recording that replays to the same console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/game_process.h"

namespace {

struct SizeCase {
    const char* name;
    int side;  // asked for with xdotool, width and height alike
};

// The three sizes that ended the game once: a crash in the driver, or an X error from the image
// transfer of the swap.
const SizeCase sizeCases[] = {{"Side32767", 32767}, {"Side60000", 60000}, {"Side40000", 40000}};

class HugeWindow : public testing::TestWithParam<SizeCase> {
protected:
    void TearDown() override {
        stopGame(recorder);
        stopGame(player);
    }
    ScratchFolder folder{"quendra-window-size"};
    GameProcess recorder, player;
};

GameCommand gameWith(const std::vector<std::string>& arguments) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), arguments.begin(), arguments.end());
    command.captureErrors = true;
    return command;
}

TEST_P(HugeWindow, ThePlayGoesOnAndTheRecordingKeepsTheReportedSize) {
    const std::string recording = folder.file("huge.rec");
    const std::string side = std::to_string(GetParam().side);
    ASSERT_TRUE(startProgram(recorder, gameWith({"--record", recording})));
    ASSERT_TRUE(waitForLine(recorder, "text-0.ppm Works"));
    ASSERT_TRUE(sendKey(recorder, "o"));
    ASSERT_TRUE(waitForLine(recorder, "Spawn delay time to next burger 2000"));
    ASSERT_TRUE(runXdotool({"windowsize", recorder.windowId, side, side}));
    EXPECT_TRUE(fileGetsLine(recording, "window [0-9]+ " + side + " " + side, 20000))
        << "the recording does not hold the size the window system reported";
    // The first burger comes 2000 ms after "o", and turns go on: the game played on through the resize.
    EXPECT_TRUE(waitForLine(recorder, "Burger spawned in slot 0", 20000)) << recorder.errors;
    EXPECT_TRUE(fileGetsLineAfter(recording, "window [0-9]+ " + side + " " + side, "check [0-9]+ [0-9]+", 20000));
    ASSERT_TRUE(pressEscape(recorder));
    EXPECT_EQ(waitForExit(recorder), 0);
    EXPECT_FALSE(recorder.signalled);
    pumpErrors(recorder, 100);
    EXPECT_EQ(recorder.errors, "");
    EXPECT_TRUE(fileGetsLine(recording, "end [0-9]+", 0)) << "the recording lost its end line";
    ASSERT_TRUE(startProgram(player, gameWith({"--replay", recording, "--replay-speed", "max"})));
    EXPECT_EQ(waitForExit(player, 120000), 0) << player.errors;
    pumpErrors(player, 100);
    EXPECT_EQ(consoleText(player), consoleText(recorder));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugeWindow, testing::ValuesIn(sizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
