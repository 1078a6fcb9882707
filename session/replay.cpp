// replay - the recorded streams fed back in the order the live loop met them.
//
// freeglut's loop runs, per iteration, the pending window events (the input handlers), then the
// display of a window with a pending redisplay, then the idle turn. An event recorded at turn N
// came after idle turn N and before the display that followed it; the replay hands the records of
// turn N to the loop just before turn N + 1, and the loop runs the selection pass of a pending
// click right then, so a left press is resolved on the same state as live, seen or not.
#include "session/replay.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>

#include "game/problems.h"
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

void refuseForSize() {
    badFile(0, "larger than " + std::to_string(maxRecordingBytes >> 20) + " MiB, more than a recording may hold");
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

// Hands one line (its newline left out) to the reader; a bad line ends the process.
void readLine(RecordingReader& reader, const std::string& line, bool complete) {
    RecordLine event;
    bool isEvent = false;
    if (!readRecordingLine(reader, line.data(), line.size(), complete, event, isEvent))
        badFile(reader.error->line, reader.error->message);
    if (isEvent)
        keepLine(event);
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

// The file read in blocks and judged line by line: a file that is not a recording is refused at its
// first line, and no more than one line of text is held at a time.
void readRecordingFile(FILE* file) {
    RecordingError error;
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
            refuseForSize();
        for (size_t i = 0; i < n; ++i) {
            if (block[i] == '\n') {
                readLine(reader, line, true);
                line.clear();
            } else if (line.size() < longestLine) {
                line += block[i];
            } else {
                readLine(reader, line, true);  // refused as too long
            }
        }
    }
    if (std::ferror(file))
        badFile(0, std::string("cannot read the recording: ") + std::strerror(errno));
    // A last line without its newline: in a session cut short it was cut in the middle and is left
    // out; as the first line, or after the end line, the reader judges (and refuses) it.
    if (!line.empty() && (reader.lineNumber == 0 || reader.ended))
        readLine(reader, line, false);
    else if (!line.empty())
        player.cutLine = reader.lineNumber + 1;
    if (recordingCutShort(reader))
        endAtLastCompleteTurn(reader.lastTurn);
    else if (!finishRecordingText(reader))
        badFile(error.line, error.message);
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

// A cut-short recording's end, said once it is reached.
void reportCutShort() {
    std::string cut;
    if (player.cutLine > 0)
        cut = ", and its line " + std::to_string(player.cutLine) + " is cut short";
    reportProblem("replay of %s ends at turn %d, the last complete one: the recording has no end line%s",
                  player.path.c_str(), player.turn, cut.c_str());
}

}  // namespace

void loadReplay(const char* path) {
    player.path = path;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        badFile(0, std::string("cannot read the recording: ") + std::strerror(errno));
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > maxRecordingBytes)
        refuseForSize();  // judged before a line is read
    try {
        readRecordingFile(file);
    } catch (const std::bad_alloc&) {
        badFile(0, "not enough memory to load the recording");
    }
    std::fclose(file);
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
    const RecordLine& first = player.clocks.front();
    const RecordLine& next = player.clocks[player.nextClock];
    recordedMs = (next.seconds - first.seconds) * 1000 + next.values[0] - first.values[0];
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
    if (player.diverged)
        return replayDivergedStatus;
    return player.cutShort ? replayCutShortStatus : plainStatus;
}

void replayTurnBegin() {
    ++player.turn;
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
