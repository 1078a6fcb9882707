// The command line the game answers itself: --help and --version without any display, one clear
// line and status 1 when no display can be opened, and every other argument left for glutInit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/console_lines.h"
#include "support/game_process.h"
#include "support/program_run.h"

namespace {

struct InfoCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

class InfoOptionTest : public testing::TestWithParam<InfoCase> {};

// Every key and mouse control of the game, as the usage names them.
const char* const usageMentions[] = {
    "Usage: quendra-burger ", "\n  o ", "\n  l ", "\n  p ", "\n  space ", "w x d a z c", "e q", "\n  Escape ",
    "left click", "right drag", "middle drag", "--help", "--version", "--record FILE", "--replay FILE",
    "--replay-speed X", "--replay-hold", "--max-fps N"};

TEST_P(InfoOptionTest, HelpAndVersionNeedNoDisplay) {
    const InfoCase& row = GetParam();
    std::vector<std::string> command = {QUENDRA_GAME_PATH};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun run = runProgram(command, "/", row.environment);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    bool wantsHelp = false;
    for (const std::string& argument : row.arguments)
        if (argument == "--help" || argument == "--version") {
            wantsHelp = argument == "--help";
            break;
        }
    if (!wantsHelp) {
        EXPECT_EQ(run.output, std::string("quendra-burger ") + QUENDRA_VERSION + "\n");
        return;
    }
    EXPECT_EQ(run.output.rfind("Usage: quendra-burger ", 0), 0u) << run.output;
    for (const char* mention : usageMentions)
        EXPECT_NE(run.output.find(mention), std::string::npos) << "the usage does not name \"" << mention << "\"";
    EXPECT_EQ(run.output.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Options, InfoOptionTest, testing::Values(
    InfoCase{"HelpWithoutDisplay", {"--help"}, {"DISPLAY"}},
    InfoCase{"VersionWithoutDisplay", {"--version"}, {"DISPLAY"}},
    InfoCase{"HelpWithAnUnreachableDisplay", {"--help"}, {"DISPLAY=:9999"}},
    InfoCase{"VersionAfterAToolkitOption", {"-display", ":9999", "--version"}, {"DISPLAY"}},
    InfoCase{"FirstOfTheTwoWins", {"--version", "--help"}, {"DISPLAY"}}),
    [](const testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* expectedError;
};

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, OneLineNamingDisplayAndStatusOne) {
    const NoDisplayCase& row = GetParam();
    std::vector<std::string> command = {QUENDRA_GAME_PATH};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun run = runProgram(command, "/", row.environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");  // not even "Started": nothing began
    EXPECT_EQ(run.errors, row.expectedError);
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest, testing::Values(
    NoDisplayCase{"Unset", {}, {"DISPLAY"},
                  "quendra-burger: no X display: DISPLAY is not set (run the game in a desktop session, "
                  "or set DISPLAY, e.g. DISPLAY=:0)\n"},
    NoDisplayCase{"Empty", {}, {"DISPLAY="},
                  "quendra-burger: no X display: DISPLAY is not set (run the game in a desktop session, "
                  "or set DISPLAY, e.g. DISPLAY=:0)\n"},
    NoDisplayCase{"NoServerThere", {}, {"DISPLAY=:9999"},
                  "quendra-burger: cannot open the X display \":9999\" named by DISPLAY\n"},
    NoDisplayCase{"NoServerAtTheArgument", {"-display", ":9998"}, {},
                  "quendra-burger: cannot open the X display \":9998\" given by -display "
                  "(DISPLAY is not used then)\n"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

// Options of the game's own that are wrong: refused with one line naming what is wrong, status 2,
// before any display is looked for (none is set here) and before anything is printed.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* expectedError;  // after "quendra-burger: "
};

class RefusedOptionTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionTest, OneLineAndStatusTwoBeforeTheDisplay) {
    const RefusedCase& row = GetParam();
    std::vector<std::string> command = {QUENDRA_GAME_PATH};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun run = runProgram(command, "/", {"DISPLAY"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, std::string("quendra-burger: ") + row.expectedError + "\n");
}

INSTANTIATE_TEST_SUITE_P(Options, RefusedOptionTest, testing::Values(
    RefusedCase{"Unknown", {"--bogus"}, "unknown option \"--bogus\" (quendra-burger --help lists the options)"},
    RefusedCase{"Misspelt", {"--replay-sped", "2"},
                "unknown option \"--replay-sped\" (quendra-burger --help lists the options)"},
    RefusedCase{"UnknownWithAValue", {"--record-to=x.rec"},
                "unknown option \"--record-to\" (quendra-burger --help lists the options)"},
    RefusedCase{"EmptyFileName", {"--record="}, "--record needs a file name"},
    RefusedCase{"ValueMissing", {"--max-fps"}, "--max-fps needs a value"},
    RefusedCase{"NotANumber", {"--max-fps=abc"}, "--max-fps takes a whole number from 0 to 1000, not \"abc\""},
    RefusedCase{"SwitchWithAValue", {"--replay", "x.rec", "--replay-hold=yes"}, "--replay-hold takes no value"},
    RefusedCase{"SpeedOutOfRange", {"--replay", "x.rec", "--replay-speed=0"},
                "--replay-speed takes max or a number above 0 and up to 1000, not \"0\""},
    RefusedCase{"SpeedWithoutAReplay", {"--replay-speed", "2"}, "--replay-speed and --replay-hold go with --replay FILE"},
    RefusedCase{"GivenTwice", {"--max-fps", "30", "--max-fps=40"}, "--max-fps is given twice"},
    RefusedCase{"RecordAndReplay", {"--record", "a.rec", "--replay", "b.rec"},
                "--record and --replay cannot be used together"},
    RefusedCase{"ARecordingThatIsNotThere", {"--replay=/nonexistent/x.rec"},
                "/nonexistent/x.rec: cannot read the recording: No such file or directory"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The ends of the frame limit's range, 0 to 1000, and the numbers just outside them: a limit that
// is taken lets the game go on to look for a display (none is set here, so it stops there with
// status 1); one that is not is refused with status 2 before that.
struct FrameLimitCase {
    const char* name;
    const char* value;
    bool taken;
};

class FrameLimitTest : public testing::TestWithParam<FrameLimitCase> {};

TEST_P(FrameLimitTest, TakenFromZeroToAThousand) {
    const FrameLimitCase& row = GetParam();
    const ProgramRun run = runProgram({QUENDRA_GAME_PATH, "--max-fps", row.value}, "/", {"DISPLAY"});
    EXPECT_EQ(run.output, "");
    if (row.taken) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "quendra-burger: no X display: DISPLAY is not set (run the game in a desktop "
                              "session, or set DISPLAY, e.g. DISPLAY=:0)\n");
    } else {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, std::string("quendra-burger: --max-fps takes a whole number from 0 to 1000, not \"") +
                                  row.value + "\"\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, FrameLimitTest, testing::Values(
    FrameLimitCase{"NoLimit", "0", true},
    FrameLimitCase{"TheTopOfTheRange", "1000", true},
    FrameLimitCase{"AboveTheTop", "1001", false},
    FrameLimitCase{"BelowNoLimit", "-1", false}),
    [](const testing::TestParamInfo<FrameLimitCase>& info) { return std::string(info.param.name); });

// The game's options in the --option=VALUE form beside the toolkit's own, which are not refused but
// reach glutInit.
TEST(ToolkitArguments, GameOptionsInEitherFormAndToolkitOptionsTogether) {
    GameProcess game;
    ASSERT_TRUE(startProgram(game, {{QUENDRA_GAME_PATH, "--max-fps=0", "-geometry", "320x240", "-sync"},
                                    QUENDRA_TEXTURE_DIR, {}, ""}));
    expectStartUpLines(game);  // the window keeps its 500 x 500: the game sets its size after glutInit
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    stopGame(game);
}

// The test's own X server named only by -display: the argument reaches glutInit, which opens it,
// and the console starts exactly as a plain start does.
TEST(ToolkitArguments, DisplayArgumentGoesOnToGlutInit) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "run under tests/support/with-xvfb.sh";
    GameProcess game;
    ASSERT_TRUE(startProgram(game, {{QUENDRA_GAME_PATH, "-display", display}, QUENDRA_TEXTURE_DIR, {"DISPLAY"}, ""}))
        << "no window on " << display;
    expectStartUpLines(game);
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    stopGame(game);
}

}  // namespace
