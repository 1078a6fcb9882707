// The command line the game answers itself: --help and --version without any display, one clear
// line and status 1 when no display can be opened, the toolkit's own options left for glutInit
// (a -geometry among them winning over the built-in window), and anything else refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_lines.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"

namespace {

// One run of the game that should answer on its standard output and leave. The literals behind
// name last for the whole program, so copying a row is harmless. In environment, a bare "DISPLAY"
// takes the variable away, while "DISPLAY=:9999" gives it that value.
struct InfoCase {
    const char* name;
    // The words after the program's own path, in order; the order matters, since the first
    // information option among them decides the answer.
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

// Empty because TEST_P only needs a class that carries the row type: GetParam() hands the body one
// InfoCase at a time. Each row type in this file has its own fixture, so that each INSTANTIATE
// block feeds just one test body.
class InfoOptionTest : public testing::TestWithParam<InfoCase> {};

// Every key and mouse control of the game, as the usage names them, the images it reads, and what
// the frame limit saves.
const char* const usageMentions[] = {
    "Usage: quendra-burger ", "\n  o ", "\n  l ", "\n  p ", "\n  space ", "w x d a z c", "e q", "\n  Escape ",
    "left click", "right drag", "middle drag", "\n  pointer       with mouse look on: turn the view\n",
    "--help", "--version", "--record FILE", "--replay FILE",
    "--replay-speed X", "--replay-hold", "--max-fps N", "pace (default 1), or max", "a second (default 60); 0 for no limit",
    "--images DIR", "\n  -h ", "-display NAME", "-geometry WxH+X+Y", "-iconic", "-direct", "-indirect", "-gldebug", "-sync",
    "instead of 500x500+200+300", "reads its 47 images from the working directory",
    "the waiting screen's too: on a laptop, a lower --max-fps saves\npower",
    "--verify FILE | --replay FILE --export OUT [--export-size WxH] [--export-fps N]\n", "\n  --verify FILE ",
    "\n  --export OUT ", "\n  --export-size WxH ", "\n  --export-fps N ", "1 to 240 (default 30)", ".mp4, .webm, .mkv or .gif"};

// Runs the game once per row and works out from the row's own arguments which of the two answers
// is due, so a row needs no expected text. The working directory is "/", which keeps the answer
// independent of the folder that holds the images.
TEST_P(InfoOptionTest, HelpAndVersionNeedNoDisplay) {
    const InfoCase& row = GetParam();
    std::vector<std::string> command = {QUENDRA_GAME_PATH};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun run = runProgram(command, "/", row.environment);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Compared as a whole, so a single warning about the display or the toolkit fails the row even
    // when the status is 0.
    EXPECT_EQ(run.errors, "");
    // Finds the option that should win by walking the words from the left. For {"-display",
    // ":9999", "--version"} the first two words match nothing and the third leaves wantsHelp
    // false; for {"extra", "-h"} the second word makes it true.
    bool wantsHelp = false;
    for (const std::string& argument : row.arguments)
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            // Three words get this far, so whatever is not --version here is one of the two
            // spellings of help.
            wantsHelp = argument != "--version";
            // Stopping at the first match makes the order count. Without it, {"--version",
            // "--help"} would end with wantsHelp true and the test would look for the usage where
            // the version line is due.
            break;
        }
    if (!wantsHelp) {
        // An exact match on the single version line: a usage text printed after it would fail too.
        // The return below keeps a version row away from the usage checks, which it could not
        // meet.
        EXPECT_EQ(run.output, std::string("quendra-burger ") + QUENDRA_VERSION + "\n");
        return;
    }
    // rfind with position 0 can match only at the very start, so this reads "begins with": the
    // result is 0 on a match and npos otherwise, without searching the rest of the text.
    EXPECT_EQ(run.output.rfind("Usage: quendra-burger ", 0), 0u) << run.output;
    // Looks for each fragment anywhere in the output, in no particular order, and goes on after a
    // miss, so one run lists everything the usage lacks. Fragments such as "\n  o " carry the line
    // break and indent to tie a one-letter key to the start of its line; a bare "o" would match
    // inside almost any word. A new option or key needs its own fragment in the array above to be
    // covered.
    for (const char* mention : usageMentions)
        EXPECT_NE(run.output.find(mention), std::string::npos) << "the usage does not name \"" << mention << "\"";
    EXPECT_EQ(run.output.back(), '\n');
}

// The lambda turns name into the last part of the test's name, as in
// Options/InfoOptionTest.HelpAndVersionNeedNoDisplay/ShortHelp, so a name must be unique within
// its block and hold only letters, digits and underscores. ShortHelpAfterAStrayWord pairs with the
// AStrayWord row of RefusedOptionTest: "extra" alone is refused, but a help option later on the
// line still gets its answer and status 0.
INSTANTIATE_TEST_SUITE_P(Options, InfoOptionTest, testing::Values(
    InfoCase{"HelpWithoutDisplay", {"--help"}, {"DISPLAY"}},
    InfoCase{"VersionWithoutDisplay", {"--version"}, {"DISPLAY"}},
    InfoCase{"HelpWithAnUnreachableDisplay", {"--help"}, {"DISPLAY=:9999"}},
    InfoCase{"VersionAfterAToolkitOption", {"-display", ":9999", "--version"}, {"DISPLAY"}},
    InfoCase{"FirstOfTheTwoWins", {"--version", "--help"}, {"DISPLAY"}},
    InfoCase{"ShortHelp", {"-h"}, {"DISPLAY"}},
    InfoCase{"ShortHelpAfterAStrayWord", {"extra", "-h"}, {"DISPLAY"}}),
    [](const testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

// A start whose options are all acceptable but which finds no display to open.
struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    // The complete standard error, program name and final newline included, unlike the shorter
    // text a RefusedCase holds.
    const char* expectedError;
};

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

// Status 1 means the command line was accepted and the display was the obstacle; RefusedOptionTest
// expects 2 for a command line that is itself wrong. The whole error text is compared, so a second
// line from the toolkit would fail a row.
TEST_P(NoDisplayTest, OneLineNamingDisplayAndStatusOne) {
    const NoDisplayCase& row = GetParam();
    std::vector<std::string> command = {QUENDRA_GAME_PATH};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun run = runProgram(command, "/", row.environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");  // not even "Started": nothing began
    EXPECT_EQ(run.errors, row.expectedError);
}

// Unset and Empty expect the same text, because an empty DISPLAY counts as none. The two rows for
// an unreachable server differ in what they blame, the variable or the -display argument, and rely
// on no X server running as :9998 or :9999. ToolkitOptionsArePassedOn proves acceptance
// indirectly: had one of its words been refused, the status would be 2 and the message would name
// that word.
INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest, testing::Values(
    NoDisplayCase{"Unset", {}, {"DISPLAY"},
                  "quendra-burger: no X display: DISPLAY is not set (run the game in a desktop session, "
                  "or set DISPLAY, e.g. DISPLAY=:0)\n"},
    NoDisplayCase{"Empty", {}, {"DISPLAY="},
                  "quendra-burger: no X display: DISPLAY is not set (run the game in a desktop session, "
                  "or set DISPLAY, e.g. DISPLAY=:0)\n"},
    NoDisplayCase{"ToolkitOptionsArePassedOn",
                  {"-iconic", "-direct", "-indirect", "-gldebug", "-sync", "-geometry", "1x1", "--max-fps", "5"},
                  {"DISPLAY"},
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
    // A std::string rather than a const char*, since the AFileForAnImageFolder row joins its text
    // from pieces around QUENDRA_GAME_PATH; a bare pointer into that temporary would dangle once
    // the row was built.
    std::string expectedError;  // after "quendra-burger: "
};

class RefusedOptionTest : public testing::TestWithParam<RefusedCase> {};

// Checks the order of the game's start as well as the message. With DISPLAY taken away, a game
// that looked for a display first would end with status 1 and the "no X display" line, so a pass
// shows that the options were judged earlier.
TEST_P(RefusedOptionTest, OneLineAndStatusTwoBeforeTheDisplay) {
    const RefusedCase& row = GetParam();
    std::vector<std::string> command = {QUENDRA_GAME_PATH};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun run = runProgram(command, "/", {"DISPLAY"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    // The program name and the newline are added here, so the rows hold just the part that
    // differs. Being an exact match, it also fails if two complaints are printed for one command
    // line.
    EXPECT_EQ(run.errors, std::string("quendra-burger: ") + row.expectedError + "\n");
}

// Several rules show only when rows are compared. An option counts as the same in both spellings,
// so "--max-fps 30" with "--max-fps=40" is given twice, and an unknown "--record-to=x.rec" is
// named without its value. Switches such as -iconic take no value, so the word after one is judged
// by itself. Nothing here creates x.rec or a.rec, yet those rows expect a complaint about the
// options: the options are judged before the recording is opened. Only ARecordingThatIsNotThere
// gets as far as the file.
INSTANTIATE_TEST_SUITE_P(Options, RefusedOptionTest, testing::Values(
    RefusedCase{"Unknown", {"--bogus"}, "unknown option \"--bogus\" (quendra-burger --help lists the options)"},
    RefusedCase{"Misspelt", {"--replay-sped", "2"},
                "unknown option \"--replay-sped\" (quendra-burger --help lists the options)"},
    RefusedCase{"UnknownWithAValue", {"--record-to=x.rec"},
                "unknown option \"--record-to\" (quendra-burger --help lists the options)"},
    RefusedCase{"EmptyFileName", {"--record="}, "--record needs a file name"},
    RefusedCase{"ValueMissing", {"--max-fps"}, "--max-fps needs a value"},
    RefusedCase{"NotANumber", {"--max-fps=abc"}, "--max-fps takes a whole number from 0 to 1000, not \"abc\""},
    RefusedCase{"ALeadingSpace", {"--max-fps", " 5"}, "--max-fps takes a whole number from 0 to 1000, not \" 5\""},
    RefusedCase{"ATrailingSpace", {"--max-fps", "5 "}, "--max-fps takes a whole number from 0 to 1000, not \"5 \""},
    RefusedCase{"APlusSign", {"--max-fps", "+5"}, "--max-fps takes a whole number from 0 to 1000, not \"+5\""},
    RefusedCase{"ALeadingZero", {"--max-fps", "060"}, "--max-fps takes a whole number from 0 to 1000, not \"060\""},
    RefusedCase{"Hexadecimal", {"--max-fps", "0x10"}, "--max-fps takes a whole number from 0 to 1000, not \"0x10\""},
    RefusedCase{"AFractionOfFrames", {"--max-fps", "30.5"},
                "--max-fps takes a whole number from 0 to 1000, not \"30.5\""},
    RefusedCase{"SpeedTooSlowToShowAFrame", {"--replay", "x.rec", "--replay-speed", "1e-300"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"1e-300\""},
    RefusedCase{"SpeedJustBelowTheLowest", {"--replay", "x.rec", "--replay-speed", "0.0099"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"0.0099\""},
    RefusedCase{"SpeedJustAboveTheHighest", {"--replay", "x.rec", "--replay-speed", "1000.5"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"1000.5\""},
    RefusedCase{"SpeedWithALeadingSpace", {"--replay", "x.rec", "--replay-speed", " 2"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \" 2\""},
    RefusedCase{"SpeedInHexadecimal", {"--replay", "x.rec", "--replay-speed", "0x10"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"0x10\""},
    RefusedCase{"SpeedWithASign", {"--replay", "x.rec", "--replay-speed", "+2"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"+2\""},
    RefusedCase{"SpeedAsAWordOfStrtod", {"--replay", "x.rec", "--replay-speed", "infinity"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"infinity\""},
    RefusedCase{"SwitchWithAValue", {"--replay", "x.rec", "--replay-hold=yes"}, "--replay-hold takes no value"},
    RefusedCase{"SpeedOutOfRange", {"--replay", "x.rec", "--replay-speed=0"},
                "--replay-speed takes max or a number from 0.01 to 1000, not \"0\""},
    RefusedCase{"SpeedWithoutAReplay", {"--replay-speed", "2"}, "--replay-speed and --replay-hold go with --replay FILE"},
    RefusedCase{"GivenTwice", {"--max-fps", "30", "--max-fps=40"}, "--max-fps is given twice"},
    RefusedCase{"RecordAndReplay", {"--record", "a.rec", "--replay", "b.rec"},
                "--record and --replay cannot be used together"},
    RefusedCase{"AStrayWord", {"extra"}, "unknown option \"extra\" (quendra-burger --help lists the options)"},
    RefusedCase{"AStrayWordAfterAToolkitOption", {"-iconic", "game.rec"},
                "unknown option \"game.rec\" (quendra-burger --help lists the options)"},
    RefusedCase{"UnknownSingleDash", {"-v"}, "unknown option \"-v\" (quendra-burger --help lists the options)"},
    RefusedCase{"SingleDashGameOption", {"-record", "x.rec"},
                "unknown option \"-record\" (quendra-burger --help lists the options)"},
    RefusedCase{"ALoneDash", {"-"}, "unknown option \"-\" (quendra-burger --help lists the options)"},
    RefusedCase{"ToolkitOptionWithoutItsValue", {"-geometry"}, "-geometry needs a value"},
    RefusedCase{"DisplayWithoutItsValue", {"--max-fps", "30", "-display"}, "-display needs a value"},
    RefusedCase{"AWindowOfNoSize", {"-geometry", "0x0"},
                "-geometry takes a width and a height of at least 1, not \"0x0\""},
    RefusedCase{"AWindowOfNoHeight", {"-geometry", "100x0+10+10"},
                "-geometry takes a width and a height of at least 1, not \"100x0+10+10\""},
    RefusedCase{"AWindowOfNoWidth", {"--max-fps", "30", "-geometry", "0x100-0-0"},
                "-geometry takes a width and a height of at least 1, not \"0x100-0-0\""},
    RefusedCase{"AWidthOfNoPixels", {"-geometry", "0"}, "-geometry takes a width and a height of at least 1, not \"0\""},
    RefusedCase{"TwoGeometries", {"-geometry", "300x300", "-geometry", "400x400+0+0"}, "-geometry is given twice"},
    RefusedCase{"TwoDisplays", {"-display", ":161", "-display", ":99"}, "-display is given twice"},
    RefusedCase{"ASwitchOfTheToolkitTwice", {"-iconic", "--max-fps", "30", "-iconic"}, "-iconic is given twice"},
    RefusedCase{"ARecordingThatIsNotThere", {"--replay=/nonexistent/x.rec"},
                "/nonexistent/x.rec: cannot read the recording: No such file or directory"},
    RefusedCase{"NoImageFolderNamed", {"--images="}, "--images needs a folder name"},
    RefusedCase{"AnImageFolderThatIsNotThere", {"--images", "/nonexistent"},
                "--images takes a folder, not \"/nonexistent\""},
    RefusedCase{"AFileForAnImageFolder", {"--images", QUENDRA_GAME_PATH},
                std::string("--images takes a folder, not \"") + QUENDRA_GAME_PATH + "\""},
    RefusedCase{"TwoImageFolders", {"--images", "/", "--images=/"}, "--images is given twice"},
    RefusedCase{"VerifyWithAReplay", {"--verify", "a.rec", "--replay", "b.rec"},
                "--verify FILE goes alone, without --record, --replay or --export"},
    RefusedCase{"VerifyWithoutAFileName", {"--verify="}, "--verify needs a file name"},
    RefusedCase{"VerifyAtAPace", {"--verify", "a.rec", "--max-fps", "30"},
                "--verify and --export replay with no display: --replay-speed, --replay-hold and --max-fps do not go "
                "with them"},
    RefusedCase{"ExportWithoutAReplay", {"--export", "out.webm"}, "--export goes with --replay FILE"},
    RefusedCase{"ExportToNoName", {"--replay", "a.rec", "--export="}, "--export needs an output name"},
    RefusedCase{"ExportHeld", {"--replay", "a.rec", "--export", "out.webm", "--replay-hold"},
                "--verify and --export replay with no display: --replay-speed, --replay-hold and --max-fps do not go "
                "with them"},
    RefusedCase{"ExportSizeWithoutAnExport", {"--replay", "a.rec", "--export-size", "640x480"},
                "--export-size and --export-fps go with --export OUT"},
    RefusedCase{"ExportSizeWithoutItsCross", {"--replay", "a.rec", "--export", "o.gif", "--export-size", "640"},
                "--export-size takes WIDTHxHEIGHT, each a whole number from 1 to 8192, not \"640\""},
    RefusedCase{"ExportSizeOfNothing", {"--replay", "a.rec", "--export", "o.gif", "--export-size", "0x480"},
                "--export-size takes WIDTHxHEIGHT, each a whole number from 1 to 8192, not \"0x480\""},
    RefusedCase{"ExportSizeTooTall", {"--replay", "a.rec", "--export", "o.gif", "--export-size", "640x8193"},
                "--export-size takes WIDTHxHEIGHT, each a whole number from 1 to 8192, not \"640x8193\""},
    RefusedCase{"ExportFpsBelowOne", {"--replay", "a.rec", "--export", "o.gif", "--export-fps", "0"},
                "--export-fps takes a whole number from 1 to 240, not \"0\""},
    RefusedCase{"ExportFpsAboveTheHighest", {"--replay", "a.rec", "--export", "o.gif", "--export-fps=241"},
                "--export-fps takes a whole number from 1 to 240, not \"241\""}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The ends of the frame limit's range, 0 to 1000, and the numbers just outside them: a limit that
// is taken lets the game go on to look for a display (none is set here, so it stops there with
// status 1); one that is not is refused with status 2 before that.
struct FrameLimitCase {
    // The two rows for each end of the range, taken and refused, differ by one: 0 and -1, 1000 and
    // 1001.
    const char* name;
    // Kept as text because it is used twice: as a word of the command line and, for a refused row,
    // quoted back in the expected message.
    const char* value;
    bool taken;
};

class FrameLimitTest : public testing::TestWithParam<FrameLimitCase> {};

// Tells the outcomes apart by how far the game got, since an accepted limit prints nothing of its
// own. "1000" should reach the missing display and end with 1; "1001" should end with 2 and be
// named in the message.
TEST_P(FrameLimitTest, TakenFromZeroToAThousand) {
    const FrameLimitCase& row = GetParam();
    // The value goes in as a separate word, so the "-1" row also shows that a word beginning with
    // a dash is read as the value of --max-fps, not as an unknown option.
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

// The window's size and place on the X server, through xdotool (no window manager here, so the
// window stands exactly where it was asked to).
struct WindowPlace {
    // In pixels, with x and y counted from the screen's upper left corner. A field that the tool's
    // output does not mention keeps its 0.
    int width = 0, height = 0, x = 0, y = 0;
};

// Fills place from the tool's NAME=value lines. It needs a game that has already been started,
// because it asks about game.windowId. False means the command itself failed, and place is then
// untouched; true does not promise that all four values were found.
bool readWindowPlace(const GameProcess& game, WindowPlace& place) {
    std::string shell;
    // The --shell form prints one assignment per line, which is far easier to take apart than the
    // tool's prose output. Its own complaints are dropped; the failed command is reported through
    // the return value.
    if (!runCommand("xdotool getwindowgeometry --shell " + game.windowId + " 2>/dev/null", shell))
        return false;
    std::istringstream lines(shell);
    std::string line;
    while (std::getline(lines, line)) {
        // For "WIDTH=320" equals is 5, so the name is the first five characters and the number is
        // read from index 6, giving 320. A line without the sign is skipped.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        // Names other than these four, such as WINDOW and SCREEN, fall through the chain and are
        // ignored, so the order of the lines does not matter.
        if (name == "WIDTH")
            place.width = value;
        else if (name == "HEIGHT")
            place.height = value;
        else if (name == "X")
            place.x = value;
        else if (name == "Y")
            place.y = value;
    }
    return true;
}

// The toolkit's options reach glutInit beside the game's own in either form; a -geometry wins over
// the built-in 500 x 500 at (200, 300) for what it names, and leaves the rest as it was. The screen
// is 1280 x 1024 (tests/support/with-xvfb.sh), so "-0-0" puts the window in the lower right corner.
// Under a window manager, app_window_size_test checks where the frame goes.
struct GeometryCase {
    const char* name;
    std::vector<std::string> arguments;
    // What the X server should report once the window is up, already worked out for the 1280 x
    // 1024 screen; another screen size would break the rows that measure from the right or the
    // bottom.
    int width, height, x, y;
};

class GeometryTest : public testing::TestWithParam<GeometryCase> {};

// Needs a real X server, unlike the tests above. The window is measured while the game is running,
// and only then is Escape sent, since there is nothing left to measure after the game quits.
TEST_P(GeometryTest, TheWindowTakesWhatTheGeometryNames) {
    const GeometryCase& row = GetParam();
    std::vector<std::string> words = {QUENDRA_GAME_PATH};
    words.insert(words.end(), row.arguments.begin(), row.arguments.end());
    GameProcess game;
    // The braces hold, in order, the command's words, the working directory, the changes to the
    // environment and the file for standard error. The images folder serves as the working
    // directory because no --images is given here.
    ASSERT_TRUE(startProgram(game, {words, QUENDRA_TEXTURE_DIR, {}, ""}));
    expectStartUpLines(game);
    WindowPlace place;
    // ASSERT rather than EXPECT: without a reading, the four comparisons below would only report
    // the zeros that place starts with.
    ASSERT_TRUE(readWindowPlace(game, place));
    EXPECT_EQ(place.width, row.width);
    EXPECT_EQ(place.height, row.height);
    EXPECT_EQ(place.x, row.x);
    EXPECT_EQ(place.y, row.y);
    // If the key cannot be sent the test ends here, instead of going on to wait for an exit that
    // nobody asked for.
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    stopGame(game);
}

// --images names the folder the images are read from, whatever the working directory: started in
// an empty folder, the game reads every image from the folder named, or names the one that is
// missing there, and writes its recording where it was started, as FILE names it.
TEST(ImageFolder, ImagesFromTheFolderNamedAndFilesFromTheWorkingDirectory) {
    const ScratchFolder folder("quendra-images");
    // The space in the name is part of the test: the path has to come through the command line as
    // one word and appear unbroken in the message.
    const std::string lacking = folder.file("without mayo");
    // As nothing exists at that path yet, cp -r makes the copy under this very name; had the
    // folder existed, the images would land one level deeper inside it.
    ASSERT_EQ(runProgram({"cp", "-r", QUENDRA_TEXTURE_DIR, lacking}).status, 0);
    ASSERT_EQ(runProgram({"rm", lacking + "/mayo.ppm"}).status, 0);
    // The complete folder expects a silent standard error. The copy without mayo.ppm expects
    // exactly one message, naming both the image and the folder, and the game still has to start
    // and quit normally, so a missing image is not fatal.
    const struct {
        std::string images, errors;
    } rows[] = {
        {QUENDRA_TEXTURE_DIR, ""},
        {lacking, "quendra-burger: Cannot read the image \"mayo.ppm\"; showing a placeholder instead. The game looks "
                  "for its images in \"" + lacking + "\".\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.images);
        // Lies in the scratch folder along with the recording, while the images come from
        // elsewhere, so files written by the game and files read by it cannot be confused.
        const std::string errors = folder.file("stderr");
        GameProcess game;
        ASSERT_TRUE(startProgram(game, {{QUENDRA_GAME_PATH, "--images", row.images, "--record", "here.rec"},
                                        folder.path(), {}, errors}));
        expectStartUpLines(game);
        ASSERT_TRUE(pressEscape(game));
        // Waiting for the exit comes before both files are read, so that what the game writes up
        // to its last moment is in them.
        EXPECT_EQ(waitForExit(game), 0);
        stopGame(game);
        EXPECT_EQ(readFile(errors), row.errors);
        // Only the first line is checked, again with rfind at position 0. Finding the file in the
        // scratch folder shows that the relative "here.rec" was resolved against the working
        // directory and not against --images.
        EXPECT_EQ(readFile(folder.file("here.rec")).rfind("quendra-burger-recording 2\n", 0), 0u);
        // Both rows write the same name, so the file is removed; otherwise the second row could
        // pass on the recording left by the first.
        unlink(folder.file("here.rec").c_str());
    }
}

// The ends of each number's range are taken: the game starts and quits as usual.
TEST(NumberBounds, TheEndsOfEachRangeAreTaken) {
    const ScratchFolder folder("quendra-bounds");
    const std::string recording = folder.file("still.rec");
    // A small but complete recording for the two replay rows, which could not start without a
    // readable file. Its header says 1 where the game now writes 2, as the test above checks, so
    // these rows also depend on the game still reading the earlier format.
    ASSERT_TRUE(writeFile(recording, "quendra-burger-recording 1\ngame 0.1\nseed 7\nclock 0 5 0\nclock 1 5 10\n"
                                     "clock 1 5 10\nend 1\n"));
    // The lowest and highest values of --max-fps and --replay-speed, the latter in both spellings.
    // The values just outside, such as 0.0099 and 1000.5, are among the RefusedOptionTest rows.
    // FrameLimitTest only sees the limit get past the check; here the game really runs with it.
    const std::vector<std::vector<std::string>> rows = {
        {"--max-fps", "1000"},
        {"--max-fps", "0"},
        {"--replay", recording, "--replay-speed", "0.01", "--replay-hold"},
        {"--replay", recording, "--replay-speed=1000", "--replay-hold"},
    };
    for (const std::vector<std::string>& arguments : rows) {
        // Safe to index, since every row has at least two words; a row with a single switch would
        // need another label.
        SCOPED_TRACE(arguments[1] + " " + arguments.back());
        GameCommand command = builtGame();
        // The options are added behind the words that builtGame() supplies, on a copy made afresh
        // for each row, so none carries over to the next run.
        command.words.insert(command.words.end(), arguments.begin(), arguments.end());
        GameProcess game;
        ASSERT_TRUE(startProgram(game, command));
        expectStartUpLines(game);
        ASSERT_TRUE(pressEscape(game));
        EXPECT_EQ(waitForExit(game), 0);
        stopGame(game);
    }
}

// NoneGiven fixes the built-in window that the partial rows fall back on: WidthOnly changes 500 to
// 640 and keeps the height and place. With a size named, the same sum uses that size: 300x200-0-0
// gives 1280 - 300 = 980 and 1024 - 200 = 824, and 300x300-50+60 gives 1280 - 300 - 50 = 930.
// NotAGeometry shows that a word which is no geometry at all is ignored and the game starts,
// whereas one that parses but names a zero size, such as 0x0, is refused with status 2.
INSTANTIATE_TEST_SUITE_P(Windows, GeometryTest, testing::Values(
    GeometryCase{"NoneGiven", {}, 500, 500, 200, 300},
    GeometryCase{"SizeAndPlace", {"--max-fps=0", "-geometry", "320x240+10+20", "-sync"}, 320, 240, 10, 20},
    GeometryCase{"SizeOnly", {"-geometry", "640x480", "--max-fps", "30"}, 640, 480, 200, 300},
    GeometryCase{"PlaceOnly", {"-iconic", "-geometry", "+30+40"}, 500, 500, 30, 40},
    GeometryCase{"WidthOnly", {"-geometry", "640"}, 640, 500, 200, 300},
    GeometryCase{"FromTheLowerRightCorner", {"-geometry", "300x200-0-0", "-gldebug", "-direct"}, 300, 200, 980, 824},
    // An offset from the right or the bottom is measured against the window's own size, the
    // built-in 500 x 500 when none is named: 1280 - 500 = 780 and 1024 - 500 = 524.
    GeometryCase{"FromTheBottomWithTheBuiltInSize", {"-geometry", "+0-0"}, 500, 500, 0, 524},
    GeometryCase{"FromTheLowerRightWithTheBuiltInSize", {"-geometry", "-0-0"}, 500, 500, 780, 524},
    GeometryCase{"FromTheRightWithTheBuiltInSize", {"-geometry", "-10+10"}, 500, 500, 770, 10},
    GeometryCase{"FromTheRightWithASize", {"-geometry", "300x300-50+60"}, 300, 300, 930, 60},
    GeometryCase{"TheBuiltInSizeNamed", {"-geometry", "500x500-0-0"}, 500, 500, 780, 524},
    GeometryCase{"NotAGeometry", {"-geometry", "large"}, 500, 500, 200, 300}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// The test's own X server named only by -display: the argument reaches glutInit, which opens it,
// and the console starts exactly as a plain start does.
TEST(ToolkitArguments, DisplayArgumentGoesOnToGlutInit) {
    // Read from the test's own environment, which the wrapper script sets up. getenv gives null
    // when the variable is missing, so this is checked before the pointer goes into the command's
    // words.
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "run under tests/support/with-xvfb.sh";
    GameProcess game;
    // DISPLAY is taken out of the game's environment, which leaves the -display argument as the
    // only way to learn of the server. If the argument were lost on its way to the toolkit, no
    // window could appear and the start would fail.
    ASSERT_TRUE(startProgram(game, {{QUENDRA_GAME_PATH, "-display", display}, QUENDRA_TEXTURE_DIR, {"DISPLAY"}, ""}))
        << "no window on " << display;
    expectStartUpLines(game);
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    stopGame(game);
}

}  // namespace
