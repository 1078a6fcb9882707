// recording_format - the lines of a session recording, written and read back; no GL, no files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// 1: the first format; 2 adds the window size and a check of the game's state after every turn.
// Every version is still read.
enum { recordingFormatVersion = 2 };

// The first word of every recording.
extern const char* const recordingMagic;

enum RecordKind : int {
    lineClock,    // a game-clock reading: seconds, milliseconds
    lineKeyDown,  // key, x, y
    lineKeyUp,    // key, x, y
    lineButton,   // button, state (GLUT_DOWN 0 / GLUT_UP 1), x, y
    lineMotion,   // x, y while a button is held
    linePassive,  // x, y with no button held
    linePick,     // the name a selection pass chose, -1 for none
    lineWindow,   // width, height: the window's size, as the picks see it (format 2)
    lineCheck,    // the game's state check after the turn, in check (format 2)
};

// The range of each number a recording holds: the reader refuses a value outside it; each takes
// all its source can give (X's 16-bit sizes and coordinates, the clock's 64-bit seconds).
struct FieldRange {
    const char* name;  // in messages
    long long low, high;
};

extern const FieldRange turnRange, secondsRange, millisecondsRange, keyRange, buttonRange, xRange, yRange,
    pickRange, seedRange, versionRange, widthRange, heightRange, checkRange;

// The largest file a replay reads: some 7 million turns, far beyond any session played.
const long long maxRecordingBytes = 1LL << 30;

// One line after the header. turn is the number of idle turns begun when it happened.
struct RecordLine {
    RecordKind kind;
    int turn;
    long long seconds;    // clock lines
    int values[4];        // by kind, as listed above
    long long check = 0;  // check lines
};

struct Recording {
    int formatVersion = 0;
    std::string gameVersion;
    unsigned int seed = 0;
    std::vector<RecordLine> lines;
    int endTurn = 0;  // idle turns begun when the session ended
};

// Where a recording is bad and why; line counts from 1.
struct RecordingError {
    int line = 0;
    std::string message;
};

// The header's lines, each ending in a newline, for the current format version.
std::string formatHeader(const std::string& gameVersion, unsigned int seed);

// One line, ending in a newline, each value clamped to its range; empty for a kind that has no line.
std::string formatRecordLine(const RecordLine& line);

// The closing line, ending in a newline.
std::string formatEnd(int turns);

// Reads a whole recording. On failure fills error with the first bad line and returns false.
bool parseRecording(const char* text, size_t size, Recording& recording, RecordingError& error);

// Reads a recording one line at a time, so a file is judged by its first line and never held
// whole; recording gets the header and the end, event lines are handed back one by one.
struct RecordingReader {
    Recording* recording = nullptr;
    RecordingError* error = nullptr;
    int lineNumber = 0;  // lines read so far
    int lastTurn = 0;
    bool ended = false;
    std::vector<std::string> words;
};

// One line, its newline left out; complete is false for a last line that has none. An event
// line is put in event, with isEvent set. False, with the error filled in, on a bad line.
bool readRecordingLine(RecordingReader& reader, const char* text, size_t length, bool complete, RecordLine& event,
                       bool& isEvent);

// After the last line: false when the file was empty or ended before its end line.
bool finishRecordingText(RecordingReader& reader);

// After the last complete line: whether the file holds the header and lines of play but no end
// line, as a session cut short by a kill or a full disk leaves it.
bool recordingCutShort(const RecordingReader& reader);
