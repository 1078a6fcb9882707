// recording_format - one line per clock reading, input event and pick, words separated by one space.
#include "session/recording_format.h"

#include <cstdio>
#include <cstring>

const char* const recordingMagic = "quendra-burger-recording";

namespace {

const size_t maxLineLength = 200;
const int maxTurn = 2147483647;
const long long maxSeconds = 1LL << 40;  // some 35000 years: since 1970 (older recordings) or since boot
const int maxCoordinate = 32767;         // X11 window coordinates are 16-bit
const int maxButton = 31;
const size_t maxVersionLength = 40;

// A field of a line: its name in messages and its range.
struct Field {
    const char* name;
    long long low, high;
};

const Field turnField = {"turn", 0, maxTurn};
const Field secondsField = {"seconds", 0, maxSeconds};
const Field millisecondsField = {"milliseconds", 0, 999};
const Field keyField = {"key", 0, 255};
const Field buttonField = {"button", 0, maxButton};
const Field xField = {"x", -maxCoordinate - 1, maxCoordinate};
const Field yField = {"y", -maxCoordinate - 1, maxCoordinate};
const Field pickField = {"pick name", -1, 2147483647};
const Field seedField = {"seed", 0, 4294967295LL};
const Field versionField = {"format version", 0, 1000000};
const Field widthField = {"width", 1, maxCoordinate};
const Field heightField = {"height", 1, maxCoordinate};
const Field checkField = {"check", 0, 4294967295LL};

// The shape of each kind of event line: its first word, its usage and its number of words.
struct LineShape {
    const char* word;
    const char* usage;
    RecordKind kind;
    size_t words;
    int sinceVersion;  // the format version that brought the line in
};

const LineShape lineShapes[] = {
    {"clock", "clock TURN SECONDS MILLISECONDS", lineClock, 4, 1},
    {"key", "key TURN down|up KEY X Y", lineKeyDown, 6, 1},
    {"button", "button TURN down|up BUTTON X Y", lineButton, 6, 1},
    {"motion", "motion TURN X Y", lineMotion, 4, 1},
    {"passive", "passive TURN X Y", linePassive, 4, 1},
    {"pick", "pick TURN NAME", linePick, 3, 1},
    {"window", "window TURN WIDTH HEIGHT", lineWindow, 4, 2},
    {"check", "check TURN VALUE", lineCheck, 3, 2},
};

using Parser = RecordingReader;

bool fail(Parser& p, const std::string& message) {
    p.error->line = p.lineNumber;
    p.error->message = message;
    return false;
}

// Splits on single spaces; an empty word (two spaces, a leading or trailing space) is an error.
bool splitWords(Parser& p, const char* text, size_t length) {
    p.words.clear();
    if (length > maxLineLength)
        return fail(p, "line longer than " + std::to_string(maxLineLength) + " characters");
    std::string word;
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == ' ') {
            if (word.empty())
                return fail(p, length == 0 ? "empty line" : "words must be separated by one space");
            p.words.push_back(word);
            word.clear();
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x21 || c > 0x7e)
            return fail(p, "unexpected character (code " + std::to_string(c) + ")");
        word += static_cast<char>(c);
    }
    return true;
}

// A decimal integer within the field's range: an optional minus and digits.
bool readNumber(Parser& p, const std::string& word, const Field& field, long long& value) {
    const size_t first = word[0] == '-' ? 1 : 0;
    bool digits = word.size() > first;
    for (size_t i = first; digits && i < word.size(); ++i)
        digits = word[i] >= '0' && word[i] <= '9';
    if (!digits)
        return fail(p, std::string(field.name) + " \"" + word + "\" is not a number");
    long long v = 0;
    bool inRange = word.size() - first <= 13;  // beyond every range, and no overflow
    for (size_t i = first; inRange && i < word.size(); ++i)
        v = v * 10 + (word[i] - '0');
    if (first == 1)
        v = -v;
    if (!inRange || v < field.low || v > field.high)
        return fail(p, std::string(field.name) + " " + word + " out of range " + std::to_string(field.low) + ".." +
                           std::to_string(field.high));
    value = v;
    return true;
}

bool readInt(Parser& p, const std::string& word, const Field& field, int& value) {
    long long v = 0;
    if (!readNumber(p, word, field, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool readState(Parser& p, const std::string& word, bool& down) {
    down = word == "down";
    if (!down && word != "up")
        return fail(p, "\"" + word + "\" is neither down nor up");
    return true;
}

// The words after the turn, read into line by its shape (a button's state goes to values[1]).
bool readEventFields(Parser& p, const LineShape& shape, RecordLine& line) {
    const std::vector<std::string>& w = p.words;
    if (w.size() != shape.words)
        return fail(p, "malformed " + w[0] + " line: expected \"" + shape.usage + "\"");
    line.kind = shape.kind;
    if (!readInt(p, w[1], turnField, line.turn))
        return false;
    bool down = false;
    switch (shape.kind) {
    case lineClock:
        return readNumber(p, w[2], secondsField, line.seconds) && readInt(p, w[3], millisecondsField, line.values[0]);
    case lineKeyDown:
        if (!readState(p, w[2], down))
            return false;
        line.kind = down ? lineKeyDown : lineKeyUp;
        return readInt(p, w[3], keyField, line.values[0]) && readInt(p, w[4], xField, line.values[1]) &&
               readInt(p, w[5], yField, line.values[2]);
    case lineButton:
        if (!readState(p, w[2], down))
            return false;
        line.values[1] = down ? 0 : 1;
        return readInt(p, w[3], buttonField, line.values[0]) && readInt(p, w[4], xField, line.values[2]) &&
               readInt(p, w[5], yField, line.values[3]);
    case lineMotion:
    case linePassive:
        return readInt(p, w[2], xField, line.values[0]) && readInt(p, w[3], yField, line.values[1]);
    case linePick:
        return readInt(p, w[2], pickField, line.values[0]);
    case lineWindow:
        return readInt(p, w[2], widthField, line.values[0]) && readInt(p, w[3], heightField, line.values[1]);
    case lineCheck:
        return readNumber(p, w[2], checkField, line.seconds);
    default:
        return false;
    }
}

bool versionWordIsPlain(const std::string& word) {
    if (word.size() > maxVersionLength)
        return false;
    for (char c : word)
        if (!(std::strchr("._+~-", c) != nullptr || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// Lines 1 to 3: the format and its version, the game's version, the seed.
bool readHeaderLine(Parser& p, Recording& recording) {
    const std::vector<std::string>& w = p.words;
    if (p.lineNumber == 1) {
        if (w[0] != recordingMagic)
            return fail(p, "not a Quendra Burger Simulator recording");
        long long version = 0;
        if (w.size() != 2 || !readNumber(p, w[1], versionField, version))
            return fail(p, std::string("malformed first line: expected \"") + recordingMagic + " VERSION\"");
        if (version > recordingFormatVersion)
            return fail(p, "format version " + w[1] + " is newer than this game reads (" +
                               std::to_string(recordingFormatVersion) + ")");
        if (version < 1)
            return fail(p, "format version " + w[1] + " does not exist");
        recording.formatVersion = static_cast<int>(version);
        return true;
    }
    if (p.lineNumber == 2) {
        if (w.size() != 2 || w[0] != "game" || !versionWordIsPlain(w[1]))
            return fail(p, "malformed game line: expected \"game VERSION\"");
        recording.gameVersion = w[1];
        return true;
    }
    long long seed = 0;
    if (w.size() != 2 || w[0] != "seed")
        return fail(p, "malformed seed line: expected \"seed SEED\"");
    if (!readNumber(p, w[1], seedField, seed))
        return false;
    recording.seed = static_cast<unsigned int>(seed);
    return true;
}

// A line after the header: an event (into event), or the end.
bool readBodyLine(Parser& p, Recording& recording, bool& ended, RecordLine& event, bool& isEvent) {
    const std::vector<std::string>& w = p.words;
    if (w[0] == "end") {
        int turns = 0;
        if (w.size() != 2)
            return fail(p, "malformed end line: expected \"end TURNS\"");
        if (!readInt(p, w[1], turnField, turns))
            return false;
        if (turns < p.lastTurn)
            return fail(p, "end turn " + w[1] + " is before the last line's turn " + std::to_string(p.lastTurn));
        recording.endTurn = turns;
        ended = true;
        return true;
    }
    for (const LineShape& shape : lineShapes) {
        if (w[0] != shape.word)
            continue;
        if (recording.formatVersion < shape.sinceVersion)
            return fail(p, "a " + w[0] + " line in a recording of format version " +
                               std::to_string(recording.formatVersion));
        RecordLine line = {};
        if (!readEventFields(p, shape, line))
            return false;
        if (line.turn < p.lastTurn)
            return fail(p, "turn " + w[1] + " is before the previous line's turn " + std::to_string(p.lastTurn));
        p.lastTurn = line.turn;
        event = line;
        isEvent = true;
        return true;
    }
    return fail(p, "unknown line \"" + w[0].substr(0, 40) + "\"");
}

}  // namespace

std::string formatHeader(const std::string& gameVersion, unsigned int seed) {
    return std::string(recordingMagic) + " " + std::to_string(recordingFormatVersion) + "\ngame " + gameVersion +
           "\nseed " + std::to_string(seed) + "\n";
}

std::string formatRecordLine(const RecordLine& line) {
    char text[maxLineLength + 2];
    const int* v = line.values;
    switch (line.kind) {
    case lineClock:
        std::snprintf(text, sizeof text, "clock %d %lld %d\n", line.turn, line.seconds, v[0]);
        break;
    case lineKeyDown:
    case lineKeyUp:
        std::snprintf(text, sizeof text, "key %d %s %d %d %d\n", line.turn, line.kind == lineKeyDown ? "down" : "up",
                      v[0], v[1], v[2]);
        break;
    case lineButton:
        std::snprintf(text, sizeof text, "button %d %s %d %d %d\n", line.turn, v[1] == 0 ? "down" : "up", v[0], v[2],
                      v[3]);
        break;
    case lineMotion:
    case linePassive:
        std::snprintf(text, sizeof text, "%s %d %d %d\n", line.kind == lineMotion ? "motion" : "passive", line.turn,
                      v[0], v[1]);
        break;
    case linePick:
        std::snprintf(text, sizeof text, "pick %d %d\n", line.turn, v[0]);
        break;
    case lineWindow:
        std::snprintf(text, sizeof text, "window %d %d %d\n", line.turn, v[0], v[1]);
        break;
    case lineCheck:
        std::snprintf(text, sizeof text, "check %d %lld\n", line.turn, line.seconds);
        break;
    }
    return text;
}

std::string formatEnd(int turns) {
    return "end " + std::to_string(turns) + "\n";
}

bool readRecordingLine(RecordingReader& p, const char* text, size_t length, bool complete, RecordLine& event,
                       bool& isEvent) {
    isEvent = false;
    ++p.lineNumber;
    const bool first = p.lineNumber == 1;
    if (first && length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
        return fail(p, "the file begins with a byte-order mark; a recording is plain ASCII text without one");
    if (length > 0 && text[length - 1] == '\r')
        return fail(p, "the line ends in CR LF (Windows line ends); a recording's lines end in LF alone");
    if (!complete && !first)
        return fail(p, "truncated: the last line has no newline");
    if (p.ended)
        return fail(p, "a line after the end line");
    if (!splitWords(p, text, length))
        return first ? fail(p, "not a Quendra Burger Simulator recording") : false;
    if (p.lineNumber <= 3 ? !readHeaderLine(p, *p.recording) : !readBodyLine(p, *p.recording, p.ended, event, isEvent))
        return false;
    if (!complete)
        return fail(p, "truncated: the last line has no newline");
    return true;
}

bool finishRecordingText(RecordingReader& p) {
    if (p.lineNumber == 0) {
        p.lineNumber = 1;
        return fail(p, "not a Quendra Burger Simulator recording (the file is empty)");
    }
    if (!p.ended) {
        const bool inHeader = p.lineNumber < 3;
        ++p.lineNumber;
        return fail(p, inHeader ? "truncated: the header is incomplete" : "truncated: the recording has no end line");
    }
    return true;
}

bool parseRecording(const char* text, size_t size, Recording& recording, RecordingError& error) {
    recording = Recording();
    RecordingReader reader;
    reader.recording = &recording;
    reader.error = &error;
    size_t start = 0;
    while (start < size) {
        const void* newline = std::memchr(text + start, '\n', size - start);
        const size_t end = newline ? static_cast<const char*>(newline) - text : size;
        RecordLine event;
        bool isEvent = false;
        if (!readRecordingLine(reader, text + start, end - start, newline != nullptr, event, isEvent))
            return false;
        if (isEvent)
            recording.lines.push_back(event);
        start = end + 1;
    }
    return finishRecordingText(reader);
}

bool recordingCutShort(const RecordingReader& p) {
    return !p.ended && p.lineNumber > 3;
}
