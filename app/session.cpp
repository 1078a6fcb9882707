// session - which of plain play, recording and replay this run is, and the hooks that tell them apart.
#include "app/session.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/recording.h"
#include "app/replay.h"

namespace {

enum SessionMode { playing, recording, replaying };

// Changed only by startSession, and only after the recording has opened or the replay has loaded.
// sessionSeed and registerSessionHandlers both branch on it, so calling either before startSession
// gives plain play.
SessionMode mode = playing;

const double maxReplaySpeed = 1000;

// Does not return: callers run on without an else, relying on the exit to stop them using a bad
// value.
void optionError(const std::string& message) {
    std::fprintf(stderr, "quendra-burger: %s\n", message.c_str());
    std::exit(2);
}

// "max", or a pace between 0 and 1000 times the recorded one; max is 0.
double readSpeed(const char* text) {
    if (std::strcmp(text, "max") == 0)
        return 0;
    char* end = nullptr;
    const double speed = std::strtod(text, &end);
    // end == text catches text with no number in it, *end catches trailing characters as in "2x",
    // and isfinite catches "inf" and "nan". Since 0 is refused here, a result of 0 can only come
    // from "max".
    if (end == text || *end != '\0' || !std::isfinite(speed) || speed <= 0 || speed > maxReplaySpeed)
        optionError(std::string("--replay-speed takes max or a number above 0 and up to 1000, not \"") + text + "\"");
    return speed;
}

struct SessionOptions {
    const char* record = nullptr;
    const char* replay = nullptr;
    const char* speed = nullptr;
    bool hold = false;
};

// Takes the session's options out of argv; everything else stays, in order, for glutInit.
SessionOptions takeOptions(int* argc, char** argv) {
    SessionOptions options;
    // Paired by index with names below, so both arrays and the 3 in the search loop must change
    // together.
    const char** valued[] = {&options.record, &options.replay, &options.speed};
    const char* const names[] = {"--record", "--replay", "--replay-speed"};
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        int option = 0;
        while (option < 3 && std::strcmp(argv[i], names[option]) != 0)
            ++option;
        if (option < 3) {
            if (i + 1 >= *argc)
                optionError(std::string(names[option]) + " needs a value");
            if (*valued[option] != nullptr)
                optionError(std::string(names[option]) + " is given twice");
            *valued[option] = argv[++i];
        } else if (std::strcmp(argv[i], "--replay-hold") == 0) {
            options.hold = true;
        } else {
            // kept never passes i, so arguments slide down in place without overwriting any still
            // to be read. From {game, --record, a.rec, -display, :1}, -display lands at 1 and :1
            // at 2, and argc becomes 3.
            argv[kept++] = argv[i];
        }
    }
    argv[kept] = nullptr;
    *argc = kept;
    return options;
}

}  // namespace

void startSession(int* argc, char** argv) {
    const SessionOptions options = takeOptions(argc, argv);
    if (options.record != nullptr && options.replay != nullptr)
        optionError("--record and --replay cannot be used together");
    if ((options.speed != nullptr || options.hold) && options.replay == nullptr)
        optionError("--replay-speed and --replay-hold go with --replay FILE");
    if (options.record != nullptr) {
        if (!openRecording(options.record))
            optionError(std::string("cannot write the recording ") + options.record + ": " + std::strerror(errno));
        mode = recording;
    } else if (options.replay != nullptr) {
        // The speed text is parsed only here, once the option combinations have been accepted;
        // without the option the pace is 1.0, the recorded one.
        loadReplay(options.replay, options.speed ? readSpeed(options.speed) : 1.0, options.hold);
        mode = replaying;
    }
}

unsigned int sessionSeed(unsigned int liveSeed) {
    // The seed is written down as it is handed out, so the recording holds the one the caller
    // receives.
    if (mode == recording)
        recordSeed(liveSeed);
    return mode == replaying ? replaySeed() : liveSeed;
}

void registerSessionHandlers() {
    if (mode == recording)
        registerRecordingHandlers();
    else if (mode == replaying)
        registerReplayHandlers();
}
