// command_line - the table of options, the usage text built from it, and the one pass over argv.
#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/game_state.h"
#include "session/numbers.h"
#include "version.h"

namespace {

enum OptionId { optionHelp, optionVersion, optionRecord, optionReplay, optionReplaySpeed, optionReplayHold, optionMaxFps };

// One option of the game's own: its name, the name of its value (none for a switch), its help line.
struct OptionEntry {
    OptionId id;
    const char* name;
    const char* valueName;
    const char* help;
};

const OptionEntry optionTable[] = {
    {optionHelp, "--help", nullptr, "show this text and exit"},
    {optionVersion, "--version", nullptr, "show the version and exit"},
    {optionRecord, "--record", "FILE", "play as usual and write the session to FILE"},
    {optionReplay, "--replay", "FILE", "play a recorded session back; live input is ignored except Escape"},
    {optionReplaySpeed, "--replay-speed", "X", "with --replay: X times the recorded pace (default 1), or max"},
    {optionReplayHold, "--replay-hold", nullptr, "with --replay: keep the window open at the end of the recording"},
    {optionMaxFps, "--max-fps", "N", "show at most N frames a second (default 60); 0 for no limit"},
};

// The slowest replay still shows a frame every 1.7 s of a recording made at 60 frames a second, and
// within a minute any recorded frame of up to 0.6 s.
const double minReplaySpeed = 0.01;

// The toolkit's own options, which glutInit reads and takes out of argv; two take a value.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};

const ToolkitOption toolkitOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-iconic", false}, {"-direct", false},
    {"-indirect", false}, {"-gldebug", false}, {"-sync", false},
};

const double maxReplaySpeed = 1000;
const int maxFpsLimit = 1000;

const char* const usageHead =
    "Usage: quendra-burger [OPTION...] [X toolkit options such as -display NAME]\n"
    "       quendra-burger --record FILE | --replay FILE [--replay-speed X] [--replay-hold]\n"
    "Quendra Burger Simulator: put the toppings the order asks for on burgers riding a belt.\n"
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
    "\n"
    "Options (--option VALUE or --option=VALUE):\n";

// Formatted with the count of images.
const char* const usageTail =
    "  -h                the same as --help\n"
    "\n"
    "X toolkit options, passed on: -display NAME, -geometry WxH+X+Y (the window's size and\n"
    "place instead of 500x500+200+300), -iconic, -direct, -indirect, -gldebug, -sync.\n"
    "\n"
    "The game reads its %d images from the working directory; the installed quendra-burger\n"
    "command starts it from the folder where they are installed.\n";

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "quendra-burger: %s\n", message.c_str());
    std::exit(2);
}

[[noreturn]] void refuseUnknown(const std::string& name) {
    refuse("unknown option \"" + name + "\" (quendra-burger --help lists the options)");
}

const ToolkitOption* findToolkitOption(const char* name) {
    for (const ToolkitOption& option : toolkitOptions)
        if (std::strcmp(name, option.name) == 0)
            return &option;
    return nullptr;
}

// A toolkit option stays in argv for glutInit, with its value; anything else without "--" is
// refused. Returns the index of the last argument taken.
int keepToolkitOption(int i, int argc, char** argv, int& kept) {
    const ToolkitOption* option = findToolkitOption(argv[i]);
    if (option == nullptr)
        refuseUnknown(argv[i]);
    argv[kept++] = argv[i];
    if (!option->takesValue)
        return i;
    if (i + 1 >= argc)
        refuse(std::string(option->name) + " needs a value");
    argv[kept++] = argv[i + 1];
    return i + 1;
}

const OptionEntry* findOption(const std::string& name) {
    for (const OptionEntry& entry : optionTable)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// "max", or a pace from 0.01 to 1000 times the recorded one; max is 0.
double readSpeed(const char* text) {
    if (std::strcmp(text, "max") == 0)
        return 0;
    double speed = 0;
    if (readDecimalNumber(text, std::strlen(text), minReplaySpeed, maxReplaySpeed, speed) != numberRead)
        refuse(std::string("--replay-speed takes max or a number from 0.01 to 1000, not \"") + text + "\"");
    return speed;
}

// A whole number of frames a second, 0 to 1000.
int readFrameLimit(const char* text) {
    long long limit = 0;
    if (readWholeNumber(text, std::strlen(text), 0, maxFpsLimit, limit) != numberRead)
        refuse(std::string("--max-fps takes a whole number from 0 to 1000, not \"") + text + "\"");
    return static_cast<int>(limit);
}

[[noreturn]] void answerHelp() {
    std::fputs(usageText(), stdout);
    std::exit(0);
}

[[noreturn]] void answerVersion() {
    std::printf("quendra-burger %s\n", QUENDRA_VERSION);
    std::exit(0);
}

struct Given {
    bool record = false, replay = false, speed = false, hold = false, maxFps = false;
};

void noteOnce(bool& given, const OptionEntry& entry) {
    if (given)
        refuse(std::string(entry.name) + " is given twice");
    given = true;
}

void applyOption(const OptionEntry& entry, const char* value, Options& options, Given& given) {
    switch (entry.id) {
    case optionHelp:
    case optionVersion:
        break;  // answered before any other option is read
    case optionRecord:
        noteOnce(given.record, entry);
        options.record = value;
        break;
    case optionReplay:
        noteOnce(given.replay, entry);
        options.replay = value;
        break;
    case optionReplaySpeed:
        noteOnce(given.speed, entry);
        options.replaySpeed = readSpeed(value);
        break;
    case optionReplayHold:
        noteOnce(given.hold, entry);
        options.replayHold = true;
        break;
    case optionMaxFps:
        noteOnce(given.maxFps, entry);
        options.maxFps = readFrameLimit(value);
        break;
    }
}

void checkCombination(const Options& options, const Given& given) {
    if (given.record && given.replay)
        refuse("--record and --replay cannot be used together");
    if ((given.speed || given.hold) && !given.replay)
        refuse("--replay-speed and --replay-hold go with --replay FILE");
    if (given.replay && options.replay[0] == '\0')
        refuse("--replay needs a file name");
    if (given.record && options.record[0] == '\0')
        refuse("--record needs a file name");
}

}  // namespace

const char* usageText() {
    static std::string text;
    if (!text.empty())
        return text.c_str();
    text = usageHead;
    for (const OptionEntry& entry : optionTable) {
        std::string left = std::string("  ") + entry.name + (entry.valueName ? std::string(" ") + entry.valueName : "");
        left.resize(left.size() < 20 ? 20 : left.size() + 1, ' ');
        text += left + entry.help + "\n";
    }
    char tail[1024];
    std::snprintf(tail, sizeof tail, usageTail, textureCount);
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
    for (int i = 1; i < *argc; ++i) {
        const char* argument = argv[i];
        if (std::strncmp(argument, "--", 2) != 0) {
            i = keepToolkitOption(i, *argc, argv, kept);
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
