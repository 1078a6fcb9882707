// command_line - the game's own options, one table, read once before any window opens.
#pragma once

// What the command line asked for. Everything not the game's own stays in argv for glutInit.
struct Options {
    const char* record = nullptr;   // --record FILE
    const char* replay = nullptr;   // --replay FILE
    const char* images = nullptr;   // --images DIR; null: the working directory
    double replaySpeed = 1;         // --replay-speed X: a factor of the recorded pace; 0 for max
    bool replayHold = false;        // --replay-hold
    int maxFps = -1;                // --max-fps N; -1 when not given, 0 for no limit
    bool verify = false;            // --verify FILE: FILE replayed with no display (replay names it too)
    const char* exportOut = nullptr;  // --export OUT, with --replay: the replay made into a video or pictures
    int exportWidth = 0, exportHeight = 0;  // --export-size WxH; 0 for the recorded window's size
    int exportFps = 30;             // --export-fps N
    bool iconic = false;            // the toolkit's -iconic, taken out of argv: the game iconifies the window itself
};

// Answers --help (or -h) and --version (status 0), refuses an unknown or malformed option with
// one line on standard error and status 2, and takes the game's options out of argv. Both
// "--option VALUE" and "--option=VALUE" are read. The toolkit's own options (-display NAME,
// -geometry WxH+X+Y, -direct, -indirect, -gldebug, -sync) stay in argv, in order; -iconic is taken
// out (the toolkit would wait for a map that a window manager never makes for it); one given
// twice, a -geometry size of 0 and any other argument, a stray word too, are refused.
Options readCommandLine(int* argc, char** argv);

// The value after a toolkit option that takes one (-display, -geometry) among the arguments left
// for glutInit, as glutInit reads it; null when the option is not there.
const char* toolkitArgument(int argc, char** argv, const char* option);

// The usage text that --help prints: the command line, the keys, the mouse and the options.
const char* usageText();
