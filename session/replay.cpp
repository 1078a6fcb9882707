// replay - the recorded streams fed back in the order the live loop met them: turn N's events just
// before turn N + 1, a click's selection pass at once, on the same state as live, seen or not
// (docs/recording-format.md says why).
#include "session/replay.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>

#include "base/problems.h"
#include "base/saturating.h"
#include "game/state_check.h"
#include "session/input_lines.h"
#include "session/recording_format.h"
#include "session/session_state.h"

namespace {

Player& player = sessionState.player;

[[noreturn]] void badFile(int line, const std::string& message) {
    if (line > 0)
        reportProblem("%s:%d: %s", player.path.c_str(), line, message.c_str());
    else
        reportProblem("%s: %s", player.path.c_str(), message.c_str());
    std::exit(2);
}

const std::string tooLarge =
    "larger than " + std::to_string(maxRecordingBytes >> 20) + " MiB, more than a recording may hold";

// The longest single wait of a replay paced by its recording: dead time in a recording shows nothing.
const long long longestWaitMs = 1000;

bool fileFails(RecordingError& error, const std::string& message) {
    error.line = 0;
    error.message = message;
    return false;
}

// One recorded line, kept in the list of its kind.
void keepLine(const RecordLine& line) {
    if (line.kind == lineClock)
        player.clocks.push_back(line);
    else if (line.kind == linePick)
        player.picks.push_back(line);
    else if (line.kind == lineCheck)
        player.checks.push_back(line);
    else
        player.events.push_back(line);
}

// Hands one line (its newline left out) to the reader; false on a bad line, the reader's error filled in.
bool readLine(RecordingReader& reader, const std::string& line, bool complete) {
    RecordLine event;
    bool isEvent = false;
    if (!readRecordingLine(reader, line.data(), line.size(), complete, event, isEvent))
        return false;
    if (isEvent)
        keepLine(event);
    return true;
}

// A session without its end line (a kill, a full disk): the lines of its last turn may be
// incomplete, so it is played to the turn before, which the lines of the last one closed.
void endAtLastCompleteTurn(int lastTurn) {
    const int turn = lastTurn > 0 ? lastTurn - 1 : 0;
    for (std::deque<RecordLine>* lines : {&player.clocks, &player.events, &player.picks, &player.checks})
        while (!lines->empty() && lines->back().turn > turn)
            lines->pop_back();
    player.recording.endTurn = turn;
    player.cutShort = true;
}

// Read in blocks and judged line by line: a file that is not a recording is refused at its first
// line, and no more than one line is held at a time.
bool readRecordingFile(FILE* file, RecordingError& error) {
    RecordingReader reader;
    reader.recording = &player.recording;
    reader.error = &error;
    const size_t longestLine = 201;  // one past the format's limit: enough for the reader to name it
    std::string line;
    char block[1 << 16];
    long total = 0;
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
        total += static_cast<long>(n);
        if (total > maxRecordingBytes)
            return fileFails(error, tooLarge);
        for (size_t i = 0; i < n; ++i) {
            if (block[i] == '\n') {
                if (!readLine(reader, line, true))
                    return false;
                line.clear();
            } else if (line.size() < longestLine) {
                line += block[i];
            } else {
                readLine(reader, line, true);  // refused as too long, whatever it holds
                return false;
            }
        }
    }
    if (std::ferror(file))
        return fileFails(error, std::string("cannot read the recording: ") + std::strerror(errno));
    // A last line without its newline: in a session cut short it was cut in the middle and is left
    // out; as the first line, or after the end line, the reader judges (and refuses) it.
    if (!line.empty() && (reader.lineNumber == 0 || reader.ended)) {
        if (!readLine(reader, line, false))
            return false;
    } else if (!line.empty()) {
        player.cutLine = reader.lineNumber + 1;
    }
    if (recordingCutShort(reader))
        endAtLastCompleteTurn(reader.lastTurn);
    else if (!finishRecordingText(reader))
        return false;
    return true;
}

// Reported once, on standard error; the replay goes on, and ends with the divergence status.
void diverge(const std::string& what) {
    if (player.diverged)
        return;
    player.diverged = true;
    reportProblem("replay of %s diverged at turn %d: %s", player.path.c_str(), player.turn,
                 what.c_str());
}

// Before the next turn: a recorded pick of this turn or an earlier one that no click made (the
// clicks of a turn are resolved before the next begins).
void checkPicksMade() {
    if (player.nextPick < player.picks.size() && player.picks[player.nextPick].turn <= player.turn) {
        const RecordLine& pick = player.picks[player.nextPick];
        diverge("the recording has a pick at turn " + std::to_string(pick.turn) + " (name " +
                std::to_string(pick.values[0]) + ") that no click made");
    }
}

// Every turn reads the clock; with no reading left before the end turn the replay cannot go on.
bool linesRunOut() {
    if (player.nextClock < player.clocks.size())
        return false;
    diverge("the recording's clock readings end here, before its end at turn " +
            std::to_string(player.recording.endTurn));
    return true;
}

std::string cutLineNamed() {
    return player.cutLine > 0 ? ", and its line " + std::to_string(player.cutLine) + " is cut short" : "";
}

// A cut-short recording's end, said once it is reached.
void reportCutShort() {
    reportProblem("replay of %s ends at turn %d, the last complete one: the recording has no end line%s",
                  player.path.c_str(), player.turn, cutLineNamed().c_str());
}

// A cut-short recording's replay ended before its end (by Escape, a signal, the window closed).
void reportStoppedEarly() {
    reportProblem("replay of %s stopped at turn %d, before turn %d, the last complete one: the recording has no "
                  "end line%s",
                  player.path.c_str(), player.turn, player.recording.endTurn, cutLineNamed().c_str());
}

// The whole seconds from one reading to a later one, exact over the 64-bit range: the difference
// of two signed values always fits in an unsigned one.
unsigned long long secondsBetween(const RecordLine& from, const RecordLine& to) {
    return static_cast<unsigned long long>(to.seconds) - static_cast<unsigned long long>(from.seconds);
}

// The recorded step from one reading to a later one, as seconds with three decimals, exact at any
// distance (to is more than a second after from).
std::string stepText(const RecordLine& from, const RecordLine& to) {
    unsigned long long seconds = secondsBetween(from, to);
    int ms = to.values[0] - from.values[0];
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%llu.%03d", seconds, ms);
    return text;
}

// The wait from one turn's first recorded reading to the next one's: the recorded step, none for a
// step back, at most longestWaitMs; no overflow anywhere in the 64-bit range.
long long waitBetween(const RecordLine& from, const RecordLine& to, bool& cut) {
    cut = false;
    if (to.seconds < from.seconds)
        return 0;
    const unsigned long long seconds = secondsBetween(from, to);
    // Below 3 s the step fits in any count of milliseconds; from 3 s on it is cut whatever it is.
    const long long ms =
        seconds < 3 ? static_cast<long long>(seconds) * 1000 + to.values[0] - from.values[0] : longestWaitMs + 1;
    if (ms < 0)
        return 0;
    cut = ms > longestWaitMs;
    return cut ? longestWaitMs : ms;
}

// Said once, at the first wait cut, when the replay is paced by its recording (one at max speed,
// which has the frame report, waits for nothing).
void reportGapCut(const RecordLine& from, const RecordLine& to) {
    if (player.gapCut || player.atMaxSpeed)
        return;
    player.gapCut = true;
    reportProblem("replay of %s: the recording's clock steps %s s before turn %d; each step longer than 1 s is "
                  "replayed as 1 s",
                  player.path.c_str(), stepText(from, to).c_str(), saturatedSum(player.turn, 1));
}

}  // namespace

void loadReplay(const char* path, bool atMaxSpeed) {
    player.path = path;
    player.atMaxSpeed = atMaxSpeed;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        badFile(0, std::string("cannot read the recording: ") + std::strerror(errno));
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > maxRecordingBytes)
        badFile(0, tooLarge);  // judged before a line is read
    RecordingError error;
    if (!readReplay(path, file, error))
        badFile(error.line, error.message);
    std::fclose(file);
}

bool readReplay(const char* path, FILE* file, RecordingError& error) {
    player.path = path;
    try {
        return readRecordingFile(file, error);
    } catch (const std::bad_alloc&) {
        return fileFails(error, "not enough memory to load the recording");
    }
}

unsigned int replaySeed() {
    return player.recording.seed;
}

bool nextRecordedInput(InputRecord& record) {
    while (player.nextEvent < player.events.size() && player.events[player.nextEvent].turn <= player.turn)
        if (inputOfLine(player.events[player.nextEvent++], record))
            return true;
    return false;
}

ClockSample replayClockReading(ClockSample live) {
    if (player.nextClock >= player.clocks.size()) {
        diverge("the game reads the clock more often than the recording holds");
        if (player.clocks.empty())
            return live;
        const RecordLine& last = player.clocks.back();
        return ClockSample{last.seconds, last.values[0]};
    }
    const RecordLine& reading = player.clocks[player.nextClock++];
    if (reading.turn != player.turn)
        diverge("a clock reading recorded at turn " + std::to_string(reading.turn));
    return ClockSample{reading.seconds, reading.values[0]};
}

void checkPick(int name) {
    if (player.nextPick >= player.picks.size()) {
        diverge("a pick (name " + std::to_string(name) + ") that the recording does not have");
        return;
    }
    const RecordLine& recorded = player.picks[player.nextPick++];
    if (recorded.turn != player.turn || recorded.values[0] != name)
        diverge("the pick gave name " + std::to_string(name) + ", the recording has name " +
                std::to_string(recorded.values[0]) + " at turn " + std::to_string(recorded.turn));
}

bool nextRecordedTurnMs(long long& recordedMs) {
    if (player.nextClock >= player.clocks.size())
        return false;
    if (player.nextClock > player.pacedReading) {  // the first reading of a turn to come
        const RecordLine& from = player.clocks[player.pacedReading];
        const RecordLine& to = player.clocks[player.nextClock];
        bool cut = false;
        player.pacedMs += waitBetween(from, to, cut);  // at most a second a turn: far from any overflow
        if (cut)
            reportGapCut(from, to);
        player.pacedReading = player.nextClock;
    }
    recordedMs = player.pacedMs;
    return true;
}

bool replayOver() {
    checkPicksMade();
    return player.turn >= player.recording.endTurn || linesRunOut();
}

void finishReplay() {
    if (player.finished)
        return;
    player.finished = true;
    checkPicksMade();
    if (player.nextClock < player.clocks.size())
        diverge("clock readings left over at the end: " + std::to_string(player.clocks.size() - player.nextClock));
    if (player.cutShort)
        reportCutShort();
}

int replayExitStatus(int plainStatus) {
    if (player.cutShort && !player.finished) {  // ended before finishReplay: said here, once
        player.finished = true;
        if (player.turn >= player.recording.endTurn)
            reportCutShort();
        else
            reportStoppedEarly();
    }
    if (player.diverged)
        return replayDivergedStatus;
    return player.cutShort ? replayCutShortStatus : plainStatus;
}

void replayTurnBegin() {
    player.turn = saturatedSum(player.turn, 1);
}

// Every check line of the turn is compared; in format 2 a turn without one has lost it.
void replayTurnEnd() {
    bool checked = false;
    while (player.nextCheck < player.checks.size() && player.checks[player.nextCheck].turn <= player.turn) {
        const RecordLine& recorded = player.checks[player.nextCheck++];
        const unsigned int check = stateCheck();
        checked = true;
        if (recorded.turn != player.turn)
            diverge("the recording has a check at turn " + std::to_string(recorded.turn) + " that no turn ended with");
        else if (static_cast<long long>(check) != recorded.check)
            diverge("the game's state differs from the recording's (check " + std::to_string(check) + ", recorded " +
                    std::to_string(recorded.check) + ")");
    }
    if (!checked && player.recording.formatVersion >= 2)
        diverge("the recording has no check at turn " + std::to_string(player.turn));
}

std::vector<double> recordedTurnSeconds() {
    const int endTurn = player.recording.endTurn;
    std::vector<double> seconds(static_cast<size_t>(endTurn > 0 ? endTurn : 0) + 1, 0.0);
    if (player.clocks.empty())
        return seconds;
    const RecordLine* paced = &player.clocks.front();  // the last reading the time has reached
    int reached = 0;                                    // the last turn whose first reading is taken
    long long pacedMs = 0;                              // as the replay waits it: at most a second a turn
    for (const RecordLine& reading : player.clocks) {
        if (reading.turn <= reached || reading.turn > endTurn)
            continue;
        bool cut = false;
        pacedMs += waitBetween(*paced, reading, cut);
        paced = &reading;
        for (int turn = reached + 1; turn <= reading.turn; ++turn)
            seconds[static_cast<size_t>(turn)] = pacedMs / 1000.0;
        reached = reading.turn;
    }
    for (size_t turn = static_cast<size_t>(reached) + 1; turn < seconds.size(); ++turn)
        seconds[turn] = pacedMs / 1000.0;
    return seconds;
}

bool recordedWindowSize(int& width, int& height) {
    for (const RecordLine& line : player.events)
        if (line.kind == lineWindow) {
            width = line.values[0];
            height = line.values[1];
            return true;
        }
    return false;
}

int replayedTurns() {
    return player.turn;
}

bool replayDiverged() {
    return player.diverged;
}
