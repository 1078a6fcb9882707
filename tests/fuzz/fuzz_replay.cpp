// libFuzzer target for a replay's timing: arbitrary bytes read by the replay's own reader, and a
// recording that reads replayed turn by turn as the loop does it: the pace of the next turn, the
// recorded readings fed to the game's clock, the frame clock and the elapsed time, a game's belt
// driven by those frame times (its commentary sent to /dev/null), the checks.
// UndefinedBehaviorSanitizer catches an overflow in any span worked out from the readings; each
// wait of the pace must lie within 0 and 1000 ms.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/problems.h"
#include "game/belt.h"
#include "game/frame_clock.h"
#include "game/frame_stats.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "session/replay.h"
#include "session/session_state.h"

const char programName[] = "quendra-burger";

// The message routine, quiet here: each message is still formatted, so that its arguments are read.
void reportProblem(const char* format, ...) {
    char line[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
}

namespace {

void replayAsTheLoopDoes() {
    frameClock.readingFilter = replayClockReading;
    seedRandom(replaySeed());
    startClock();
    enterWaitingState();
    startNewGame();  // as "o" would: the belt runs, burgers spawn and are judged
    long long paced = 0;
    while (!replayOver()) {
        InputRecord record;
        while (nextRecordedInput(record)) {
        }
        long long recordedMs = 0;
        if (nextRecordedTurnMs(recordedMs)) {
            if (recordedMs < paced || recordedMs - paced > 1000)
                std::abort();  // a wait back in time, or longer than a second
            paced = recordedMs;
        }
        replayTurnBegin();
        updateFrameClock();
        updateBelt();
        replayTurnEnd();
    }
    finishReplay();
    replayExitStatus(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    sessionState.player = Player();
    game = GameState();
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0;
    RecordingError error;
    const bool read = readReplay("fuzz.rec", file, error);
    std::fclose(file);
    if (!read) {
        if (error.message.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    replayAsTheLoopDoes();
    return 0;
}
