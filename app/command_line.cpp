// command_line - the table of options, the usage text built from it, and the one pass over argv.
#include "app/command_line.h"

#include <X11/Xutil.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/frame_pacing.h"
#include "app/startup.h"
#include "base/numbers.h"
#include "base/problems.h"
#include "game/game_state.h"
#include "game/window_size.h"
#include "version.h"

namespace {

// The slowest replay still shows a frame every 1.7 s of a recording made at 60 frames a second, and
// within a minute any recorded frame of up to 0.6 s.
const double minReplaySpeed = 0.01;
const double maxReplaySpeed = 1000;
const int minFpsLimit = 0;  // no limit
const int maxFpsLimit = 1000;
const int minExportFps = 1, maxExportFps = 240;
const int maxExportSide = 8192;

// A limit or a default as the messages spell it: 0.01, 1000, 60.
std::string shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

enum OptionId {
    optionHelp, optionVersion, optionRecord, optionReplay, optionReplaySpeed, optionReplayHold, optionMaxFps,
    optionImages, optionVerify, optionExport, optionExportSize, optionExportFps, optionCount
};

// One option of the game's own: its name, the name of its value (none for a switch), its help line.
struct OptionEntry {
    OptionId id;
    const char* name;
    const char* valueName;
    std::string help;
};

const OptionEntry optionTable[] = {
    {optionHelp, "--help", nullptr, "show this text and exit"},
    {optionVersion, "--version", nullptr, "show the version and exit"},
    {optionRecord, "--record", "FILE", "play as usual and write the session to FILE"},
    {optionReplay, "--replay", "FILE", "play a recorded session back; live input is ignored except Escape"},
    {optionReplaySpeed, "--replay-speed", "X",
     "with --replay: X times the recorded pace (default " + shown(Options().replaySpeed) + "), or max"},
    {optionReplayHold, "--replay-hold", nullptr, "with --replay: keep the window open at the end of the recording"},
    {optionMaxFps, "--max-fps", "N",
     "show at most N frames a second (default " + shown(defaultFrameLimit) + "); " + shown(minFpsLimit) + " for no limit"},
    {optionImages, "--images", "DIR", "read the images from DIR instead of the working directory"},
    {optionVerify, "--verify", "FILE",
     "replay FILE with no display, as fast as it goes: what --replay prints, then\n"
     "                    a line on what was verified (turns, recorded time, final score and level)"},
    {optionExport, "--export", "OUT",
     "with --replay: no display; the replay written as a video (OUT ending in\n"
     "                    .mp4, .webm, .mkv or .gif, made by ffmpeg) or as numbered PNG pictures\n"
     "                    (OUT a new or empty folder)"},
    {optionExportSize, "--export-size", "WxH", "with --export: the frames' size (default: the recorded window's)"},
    {optionExportFps, "--export-fps", "N",
     "with --export: N frames a second, " + shown(minExportFps) + " to " + shown(maxExportFps) + " (default " +
         shown(Options().exportFps) + ")"},
};

// The toolkit's own options, which glutInit reads and takes out of argv; two take a value.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};

const ToolkitOption toolkitOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-iconic", false}, {"-direct", false},
    {"-indirect", false}, {"-gldebug", false}, {"-sync", false},
};
const int toolkitOptionCount = sizeof toolkitOptions / sizeof toolkitOptions[0];

// The usage's first lines; each %s is the program's name, then the title.
const char* const usageHead =
    "Usage: %s [OPTION...] [X toolkit options such as -display NAME]\n"
    "       %s --record FILE | --replay FILE [--replay-speed X] [--replay-hold]\n"
    "       %s --verify FILE | --replay FILE --export OUT [--export-size WxH] [--export-fps N]\n"
    "%s: put the toppings the order asks for on burgers riding a belt.\n"
    "\n"
    "Keys:\n"
    "  o             new game (the score carries over)\n"
    "  l             100 extra points\n"
    "  p             frame statistics on standard output\n"
    "  space         mouse look on or off\n"
    "  w x d a z c   with mouse look on: fly forward, back, right, left, up, down\n"
    "  e q           with mouse look on: roll\n"
    "  Escape        quit\n"
    "Mouse:\n"
    "  left click    take a palette item in hand, then put it on a burger in an open box\n"
    "  right drag    with mouse look off: fly forward (drag up) and roll (drag sideways)\n"
    "  middle drag   with mouse look off: turn the view\n"
    "  pointer       with mouse look on: turn the view\n"
    "\n"
    "Options (--option VALUE or --option=VALUE):\n";

// Formatted with the window's size and place, the count of images and the program's name.
const char* const usageTail =
    "  -h                the same as --help\n"
    "\n"
    "X toolkit options, passed on: -display NAME, -geometry WxH+X+Y (the window's size and\n"
    "place instead of %dx%d+%d+%d), -iconic, -direct, -indirect, -gldebug, -sync.\n"
    "\n"
    "The game reads its %d images from the working directory, or from DIR with --images DIR; the\n"
    "installed %s command gives it the folder where they are installed.\n"
    "\n"
    "Every frame is drawn, the waiting screen's too: on a laptop, a lower --max-fps saves\n"
    "power (with a software GL driver 60 frames a second kept 0.4 to 0.55 of a core busy,\n"
    "30 about half of that).\n";

[[noreturn]] void refuse(const std::string& message) {
    reportProblem("%s", message.c_str());
    std::exit(2);
}

[[noreturn]] void refuseUnknown(const std::string& name) {
    refuse("unknown option \"" + name + "\" (" + programName + " --help lists the options)");
}

const ToolkitOption* findToolkitOption(const char* name) {
    for (const ToolkitOption& option : toolkitOptions)
        if (std::strcmp(name, option.name) == 0)
            return &option;
    return nullptr;
}

// A size that -geometry names is at least one pixel each way; the toolkit would make 0 a size of
// its own choosing.
void checkGeometry(const char* geometry) {
    int x = 0, y = 0;
    unsigned int width = 1, height = 1;
    const int given = XParseGeometry(geometry, &x, &y, &width, &height);
    if (((given & WidthValue) && width == 0) || ((given & HeightValue) && height == 0))
        refuse(std::string("-geometry takes a width and a height of at least 1, not \"") + geometry + "\"");
}

// A toolkit option stays in argv for glutInit, with its value, once; anything else without "--" is
// refused; -iconic is noted in options instead. Returns the index of the last argument taken.
int keepToolkitOption(int i, int argc, char** argv, int& kept, bool* given, Options& options) {
    const ToolkitOption* option = findToolkitOption(argv[i]);
    if (option == nullptr)
        refuseUnknown(argv[i]);
    bool& seen = given[option - toolkitOptions];
    if (seen)
        refuse(std::string(option->name) + " is given twice");
    seen = true;
    if (std::strcmp(option->name, "-iconic") == 0) {
        options.iconic = true;
        return i;
    }
    argv[kept++] = argv[i];
    if (!option->takesValue)
        return i;
    if (i + 1 >= argc)
        refuse(std::string(option->name) + " needs a value");
    if (std::strcmp(option->name, "-geometry") == 0)
        checkGeometry(argv[i + 1]);
    argv[kept++] = argv[i + 1];
    return i + 1;
}

const OptionEntry* findOption(const std::string& name) {
    for (const OptionEntry& entry : optionTable)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// "max", or a pace from minReplaySpeed to maxReplaySpeed times the recorded one; max is 0.
double readSpeed(const char* text) {
    if (std::strcmp(text, "max") == 0)
        return 0;
    double speed = 0;
    if (readDecimalNumber(text, std::strlen(text), minReplaySpeed, maxReplaySpeed, speed) != numberRead)
        refuse("--replay-speed takes max or a number from " + shown(minReplaySpeed) + " to " + shown(maxReplaySpeed) +
               ", not \"" + text + "\"");
    return speed;
}

// A whole number of frames a second, minFpsLimit to maxFpsLimit.
int readFrameLimit(const char* text) {
    long long limit = 0;
    if (readWholeNumber(text, std::strlen(text), minFpsLimit, maxFpsLimit, limit) != numberRead)
        refuse("--max-fps takes a whole number from " + shown(minFpsLimit) + " to " + shown(maxFpsLimit) + ", not \"" +
               text + "\"");
    return static_cast<int>(limit);
}

// An answer that could not be written (a full disk, a closed pipe) is a failure, said on standard error.
[[noreturn]] void exitAnswered(const char* what) {
    int error = errno;
    if (std::fflush(stdout) != 0 && errno != 0)
        error = errno;
    if (!std::ferror(stdout))
        std::exit(0);
    reportProblem("cannot write the %s: %s", what, std::strerror(error != 0 ? error : EIO));
    std::exit(1);
}

// An export's size: two whole numbers, 1 to maxExportSide, joined by an x.
void readExportSize(const char* text, Options& options) {
    const char* cross = std::strchr(text, 'x');
    long long width = 0, height = 0;
    if (cross == nullptr ||
        readWholeNumber(text, static_cast<size_t>(cross - text), 1, maxExportSide, width) != numberRead ||
        readWholeNumber(cross + 1, std::strlen(cross + 1), 1, maxExportSide, height) != numberRead)
        refuse("--export-size takes WIDTHxHEIGHT, each a whole number from 1 to " + shown(maxExportSide) +
               ", not \"" + text + "\"");
    options.exportWidth = static_cast<int>(width);
    options.exportHeight = static_cast<int>(height);
}

int readExportFps(const char* text) {
    long long fps = 0;
    if (readWholeNumber(text, std::strlen(text), minExportFps, maxExportFps, fps) != numberRead)
        refuse("--export-fps takes a whole number from " + shown(minExportFps) + " to " + shown(maxExportFps) +
               ", not \"" + text + "\"");
    return static_cast<int>(fps);
}

[[noreturn]] void answerHelp() {
    errno = 0;
    std::fputs(usageText(), stdout);
    exitAnswered("help text");
}

[[noreturn]] void answerVersion() {
    errno = 0;
    std::printf("%s %s\n", programName, QUENDRA_VERSION);
    exitAnswered("version");
}

// Which of the game's own options were given, by OptionId: each may be given once.
struct Given {
    bool option[optionCount] = {};
};

void applyOption(const OptionEntry& entry, const char* value, Options& options, Given& given) {
    if (given.option[entry.id])
        refuse(std::string(entry.name) + " is given twice");
    given.option[entry.id] = true;
    switch (entry.id) {
    case optionHelp:
    case optionVersion:
    case optionCount:
        break;  // help and version are answered before any other option is read; optionCount names none
    case optionRecord:
        options.record = value;
        break;
    case optionReplay:
        options.replay = value;
        break;
    case optionReplaySpeed:
        options.replaySpeed = readSpeed(value);
        break;
    case optionReplayHold:
        options.replayHold = true;
        break;
    case optionMaxFps:
        options.maxFps = readFrameLimit(value);
        break;
    case optionImages:
        options.images = value;
        break;
    case optionVerify:
        options.verify = true;
        options.replay = value;
        break;
    case optionExport:
        options.exportOut = value;
        break;
    case optionExportSize:
        readExportSize(value, options);
        break;
    case optionExportFps:
        options.exportFps = readExportFps(value);
        break;
    }
}

// The folder is looked at before the window opens; its files are read, and named when missing, as
// the working directory's are.
void checkImageFolder(const char* folder) {
    struct stat status;
    if (folder[0] == '\0')
        refuse("--images needs a folder name");
    if (stat(folder, &status) != 0 || !S_ISDIR(status.st_mode))
        refuse(std::string("--images takes a folder, not \"") + folder + "\"");
}

// --verify and --export replay with no display: no pace, no window to hold.
void checkOffscreenCombination(const Options& options, const Given& given) {
    if (given.option[optionVerify] && (given.option[optionRecord] || given.option[optionReplay] || given.option[optionExport]))
        refuse("--verify FILE goes alone, without --record, --replay or --export");
    if (given.option[optionVerify] && options.replay[0] == '\0')
        refuse("--verify needs a file name");
    if (given.option[optionExport] && !given.option[optionReplay])
        refuse("--export goes with --replay FILE");
    if (given.option[optionExport] && options.exportOut[0] == '\0')
        refuse("--export needs an output name");
    if ((given.option[optionExportSize] || given.option[optionExportFps]) && !given.option[optionExport])
        refuse("--export-size and --export-fps go with --export OUT");
    if ((given.option[optionVerify] || given.option[optionExport]) && (given.option[optionReplaySpeed] || given.option[optionReplayHold] || given.option[optionMaxFps]))
        refuse("--verify and --export replay with no display: --replay-speed, --replay-hold and --max-fps do not go "
               "with them");
}

void checkCombination(const Options& options, const Given& given) {
    if (given.option[optionRecord] && given.option[optionReplay])
        refuse("--record and --replay cannot be used together");
    if ((given.option[optionReplaySpeed] || given.option[optionReplayHold]) && !given.option[optionReplay])
        refuse("--replay-speed and --replay-hold go with --replay FILE");
    if (given.option[optionReplay] && options.replay[0] == '\0')
        refuse("--replay needs a file name");
    if (given.option[optionRecord] && options.record[0] == '\0')
        refuse("--record needs a file name");
    if (given.option[optionImages])
        checkImageFolder(options.images);
    checkOffscreenCombination(options, given);
}

}  // namespace

const char* toolkitArgument(int argc, char** argv, const char* option) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return argv[i + 1];
    return nullptr;
}

const char* usageText() {
    std::string& text = appState.usage;
    if (!text.empty())
        return text.c_str();
    char head[4096];
    std::snprintf(head, sizeof head, usageHead, programName, programName, programName, QUENDRA_TITLE);
    text = head;
    for (const OptionEntry& entry : optionTable) {
        std::string left = std::string("  ") + entry.name + (entry.valueName ? std::string(" ") + entry.valueName : "");
        left.resize(left.size() < 20 ? 20 : left.size() + 1, ' ');
        text += left + entry.help + "\n";
    }
    char tail[1024];
    std::snprintf(tail, sizeof tail, usageTail, windowWidth, windowHeight, windowX, windowY, textureCount, programName);
    text += tail;
    return text.c_str();
}

Options readCommandLine(int* argc, char** argv) {
    Options options;
    Given given;
    // --help and --version win wherever they stand, even after an option that would be refused.
    for (int i = 1; i < *argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            answerHelp();
        if (std::strcmp(argv[i], "--version") == 0)
            answerVersion();
    }
    int kept = 1;
    bool toolkitGiven[toolkitOptionCount] = {};
    for (int i = 1; i < *argc; ++i) {
        const char* argument = argv[i];
        if (std::strncmp(argument, "--", 2) != 0) {
            i = keepToolkitOption(i, *argc, argv, kept, toolkitGiven, options);
            continue;
        }
        const char* equals = std::strchr(argument, '=');
        const std::string name = equals ? std::string(argument, equals - argument) : std::string(argument);
        const OptionEntry* entry = findOption(name);
        if (entry == nullptr)
            refuseUnknown(name);
        const char* value = nullptr;
        if (entry->valueName == nullptr) {
            if (equals)
                refuse(name + " takes no value");
        } else if (equals) {
            value = equals + 1;
        } else {
            if (i + 1 >= *argc)
                refuse(name + " needs a value");
            value = argv[++i];
        }
        applyOption(*entry, value, options, given);
    }
    argv[kept] = nullptr;
    *argc = kept;
    checkCombination(options, given);
    return options;
}
