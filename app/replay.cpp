// replay - the recorded streams fed back in the order the live loop met them.
//
// freeglut's loop runs, per iteration, the pending window events (the input handlers), then the
// display of a window with a pending redisplay, then the idle turn. An event recorded at turn N
// came after idle turn N and before the display that followed it, so the events of turn N are
// handed to the game's handlers just before that display (or before turn N + 1 if no display
// ran): a left press is then resolved by the same selection pass, on the same state, as live.
#include "app/replay.h"

#include <GL/glut.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_clock.h"
#include "app/process_guard.h"
#include "app/recording_format.h"
#include "app/startup.h"
#include "game/game_state.h"
#include "input/handlers.h"
#include "input/picking.h"
#include "render/display.h"

namespace {

using Steady = std::chrono::steady_clock;

const unsigned char escapeKey = 27;
const long maxRecordingBytes = 1L << 30;

// Time spent per kind of work at max speed, for the frame report.
struct FrameTimes {
    Steady::time_point firstTurn;
    double idle = 0, display = 0, input = 0;  // seconds inside the game's own handlers from the first turn on
};

struct Player {
    std::string path;
    double speed = 1;  // 0: as fast as frames can be drawn
    bool hold = false;
    Recording recording;
    std::vector<RecordLine> clocks, events, picks;
    size_t nextClock = 0, nextEvent = 0, nextPick = 0;
    int turn = 0;                  // idle turns begun
    bool atEscape = false;         // the recorded Escape: the session ended there
    bool finished = false;
    bool diverged = false;
    Steady::time_point origin;     // when the first recorded reading was handed out
    FrameTimes times;
};

Player player;

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

void badFile(int line, const std::string& message) {
    if (line > 0)
        std::fprintf(stderr, "quendra-burger: %s:%d: %s\n", player.path.c_str(), line, message.c_str());
    else
        std::fprintf(stderr, "quendra-burger: %s: %s\n", player.path.c_str(), message.c_str());
    std::exit(2);
}

// The whole file in memory; a file that cannot be read ends the process.
std::string readRecordingFile(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        badFile(0, std::string("cannot read the recording: ") + std::strerror(errno));
    std::string text;
    char chunk[1 << 16];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, n);
        if (text.size() > static_cast<size_t>(maxRecordingBytes))
            badFile(0, "larger than " + std::to_string(maxRecordingBytes >> 20) + " MiB, not a recording of this game");
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        badFile(0, std::string("cannot read the recording: ") + std::strerror(error));
    return text;
}

// Reported once, on standard error; the replay goes on.
void diverge(const std::string& what) {
    if (player.diverged)
        return;
    player.diverged = true;
    std::fprintf(stderr, "quendra-burger: replay of %s diverged at turn %d: %s\n", player.path.c_str(), player.turn,
                 what.c_str());
}

ClockSample replayClockReading(ClockSample live) {
    if (player.nextClock >= player.clocks.size()) {
        diverge("the game reads the clock more often than the recording holds");
        if (player.clocks.empty())
            return live;
        const RecordLine& last = player.clocks.back();
        return ClockSample{last.seconds, last.values[0]};
    }
    if (player.nextClock == 0)
        player.origin = Steady::now();
    const RecordLine& reading = player.clocks[player.nextClock++];
    if (reading.turn != player.turn)
        diverge("a clock reading recorded at turn " + std::to_string(reading.turn));
    return ClockSample{reading.seconds, reading.values[0]};
}

// One recorded event to the game's own handler.
void feed(const RecordLine& event) {
    const int* v = event.values;
    switch (event.kind) {
    case lineKeyDown:
        handleKeyDown(static_cast<unsigned char>(v[0]), v[1], v[2]);
        // Mouse look registers the game's passive handler for live pointer events (the warp's
        // among them); the recorded ones are fed instead.
        glutPassiveMotionFunc(nullptr);
        break;
    case lineKeyUp:
        handleKeyUp(static_cast<unsigned char>(v[0]), v[1], v[2]);
        break;
    case lineButton:
        handleMouseButton(v[0], v[1], v[2], v[3]);
        break;
    case lineMotion:
        handleMouseDrag(v[0], v[1]);
        break;
    case linePassive:
        handlePassiveMotion(v[0], v[1]);
        break;
    default:
        break;
    }
}

// Every recorded event up to the current turn; the recorded Escape ends the session instead.
void deliverEvents() {
    const Steady::time_point start = Steady::now();
    while (!player.atEscape && player.nextEvent < player.events.size() &&
           player.events[player.nextEvent].turn <= player.turn) {
        const RecordLine& event = player.events[player.nextEvent];
        if (event.kind == lineKeyDown && event.values[0] == escapeKey) {
            player.atEscape = true;
            break;
        }
        ++player.nextEvent;
        feed(event);
    }
    if (player.turn > 0)
        player.times.input += secondsSince(start);
}

void reportFrames() {
    const FrameTimes& t = player.times;
    const double whole = secondsSince(t.firstTurn);
    const int turns = player.turn;
    if (turns <= 0 || whole <= 0)
        return;
    const double perFrame = 1000 * whole / turns;
    const double game = 1000 * (t.idle + t.display + t.input) / turns;
    std::fprintf(stderr,
                 "quendra-burger: replay at max speed: %d frames in %.2f s, %.1f frames/s; per frame %.3f ms, "
                 "of which the game's own code %.3f ms (idle turn %.3f, display pass %.3f, input %.3f), "
                 "the rest %.3f ms\n",
                 turns, whole, turns / whole, perFrame, game, 1000 * t.idle / turns, 1000 * t.display / turns,
                 1000 * t.input / turns, perFrame - game);
}

// Holding the last frame: no more turns, but an ending signal still ends the process.
void holdIdle() {
    endOnSignal();
    usleep(10000);
}

// The end of the recording: what was not replayed, the frame report, then exit or hold.
void finishReplay() {
    if (player.finished)
        return;
    player.finished = true;
    if (player.nextPick < player.picks.size())
        diverge("the recording has a pick at turn " + std::to_string(player.picks[player.nextPick].turn) +
                " that the replay did not make");
    else if (player.nextClock < player.clocks.size())
        diverge("clock readings left over at the end: " + std::to_string(player.clocks.size() - player.nextClock));
    if (player.speed == 0)
        reportFrames();
    if (!player.hold)
        std::exit(0);
    glutIdleFunc(holdIdle);
    glutPostRedisplay();
}

// The next turn waits for its recorded time, scaled by the speed.
bool turnIsDue() {
    if (player.speed == 0 || player.nextClock == 0 || player.nextClock >= player.clocks.size())
        return true;
    const RecordLine& first = player.clocks.front();
    const RecordLine& next = player.clocks[player.nextClock];
    const double recordedMs = static_cast<double>((next.seconds - first.seconds) * 1000 + next.values[0] -
                                                  first.values[0]);
    const double waitMs = recordedMs / player.speed - 1000 * secondsSince(player.origin);
    if (waitMs <= 0)
        return true;
    usleep(static_cast<useconds_t>(waitMs < 2 ? waitMs * 1000 : 2000));
    return false;
}

void replayIdle() {
    deliverEvents();
    if (player.atEscape || player.turn >= player.recording.endTurn) {
        finishReplay();
        return;
    }
    if (!turnIsDue())
        return;
    if (player.turn == 0)
        player.times.firstTurn = Steady::now();
    ++player.turn;
    const Steady::time_point start = Steady::now();
    handleIdle();
    player.times.idle += secondsSince(start);
}

void replayDisplay() {
    deliverEvents();
    if (player.atEscape && !player.finished)
        finishReplay();
    const Steady::time_point start = Steady::now();
    handleDisplay();
    if (player.turn > 0)
        player.times.display += secondsSince(start);
}

void checkPick(int hitCount, const unsigned int* buffer) {
    int name = -1;
    if (!nearestHitName(hitCount, buffer, name))
        name = -1;
    if (player.nextPick >= player.picks.size()) {
        diverge("a pick (name " + std::to_string(name) + ") that the recording does not have");
        return;
    }
    const RecordLine& recorded = player.picks[player.nextPick++];
    if (recorded.turn != player.turn || recorded.values[0] != name)
        diverge("the pick gave name " + std::to_string(name) + ", the recording has name " +
                std::to_string(recorded.values[0]) + " at turn " + std::to_string(recorded.turn));
}

// Live input is ignored, except that Escape still ends the process.
void liveKeyDown(unsigned char key, int x, int y) {
    if (key == escapeKey)
        handleKeyDown(key, x, y);
}

}  // namespace

void loadReplay(const char* path, double speed, bool hold) {
    player.path = path;
    player.speed = speed;
    player.hold = hold;
    const std::string text = readRecordingFile(path);
    RecordingError error;
    if (!parseRecording(text.data(), text.size(), player.recording, error))
        badFile(error.line, error.message);
    for (const RecordLine& line : player.recording.lines) {
        if (line.kind == lineClock)
            player.clocks.push_back(line);
        else if (line.kind == linePick)
            player.picks.push_back(line);
        else
            player.events.push_back(line);
    }
    player.recording.lines.clear();
    wallClockHook = replayClockReading;
    selectionPassHook = checkPick;
}

unsigned int replaySeed() {
    return player.recording.seed;
}

void registerReplayHandlers() {
    glutIdleFunc(replayIdle);
    glutDisplayFunc(replayDisplay);
    glutKeyboardFunc(liveKeyDown);
    glutKeyboardUpFunc(nullptr);
    glutMouseFunc(nullptr);
    glutMotionFunc(nullptr);
}
