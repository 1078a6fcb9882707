// recording_format - one line per clock reading, input event and pick, words separated by one space.
#include "session/recording_format.h"

#include <climits>
#include <cstring>

#include "base/numbers.h"
#include "version.h"

// Turns the events of a session into text lines and reads such lines back, with one set of range
// constants for both ways: formatting clamps a value to its range, reading refuses a value outside
// it. The reader takes one line per call and keeps its line number, last turn, end flag and split
// words in a RecordingReader, so lines must be handed over in file order with the same reader.
// Each line is split into words, then goes by its number to the header or the body checks. The
// first failure fills the error and ends the reading.
const char* const recordingMagic = "quendra-burger-recording";

const FieldRange turnRange = {"turn", 0, 2147483647};
const FieldRange secondsRange = {"seconds", LLONG_MIN, LLONG_MAX};  // any time_t: since boot, or since 1970 (older recordings)
const FieldRange millisecondsRange = {"milliseconds", 0, 999};
const FieldRange keyRange = {"key", 0, 255};
const FieldRange buttonRange = {"button", 0, 254};           // X's buttons 1 to 255, less one
const FieldRange xRange = {"x", -32768, 32767};               // X's pointer coordinates are 16-bit signed
const FieldRange yRange = {"y", -32768, 32767};
const FieldRange pickRange = {"pick name", -1, 2147483647};
const FieldRange seedRange = {"seed", 0, 4294967295LL};
const FieldRange versionRange = {"format version", 0, 1000000};
const FieldRange widthRange = {"width", 0, 65535};            // X's sizes are 16-bit unsigned; 0 when minimised
const FieldRange heightRange = {"height", 0, 65535};
const FieldRange checkRange = {"check", 0, 4294967295LL};

namespace {

// Checked before a line is split. The replay's own line buffer stops at 201 characters, one past
// this, so that the reader still sees an overlong line and names it; change both together.
const size_t maxLineLength = 200;  // far beyond the longest line written
const size_t maxVersionLength = 40;

using Field = FieldRange;

// The shape of each kind of event line: its first word, its usage and its number of words.
struct LineShape {
    // Compared with the line's first word to find the row, which also appears at the start of
    // usage.
    const char* word;
    const char* usage;
    // The key row holds lineKeyDown for both directions; readEventFields changes it to lineKeyUp
    // once the state word is read.
    RecordKind kind;
    // Counts the first word too: "clock 3 120 500" has 4. Once the count matches, w[1] to w[words
    // - 1] can be indexed without another check.
    size_t words;
    int sinceVersion;  // the format version that brought the line in
};

// A new row also needs a case in readEventFields, whose default returns false without setting a
// message, and one in formatRecordLine, which otherwise gives an empty string.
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

// Returns false in every case, so a caller can return its result directly. A later call replaces
// the earlier message, which readRecordingLine relies on for the first line.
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
    // Runs one step past the last character so that the final word is pushed as well: for "a b",
    // length 3, words are pushed at i = 1 and i = 3. The test for i == length comes first, so
    // text[length] is never read.
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == ' ') {
            if (word.empty())
                return fail(p, length == 0 ? "empty line" : "words must be separated by one space");
            p.words.push_back(word);
            word.clear();
            continue;
        }
        // Without the cast a byte above 127 could be negative where char is signed; this way byte
        // 0xE9 is reported as code 233.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x21 || c > 0x7e)
            return fail(p, "unexpected character (code " + std::to_string(c) + ")");
        word += static_cast<char>(c);
    }
    return true;
}

// A decimal integer within the field's range, as numbers.h reads it.
bool readNumber(Parser& p, const std::string& word, const Field& field, long long& value) {
    switch (readWholeNumber(word.data(), word.size(), field.low, field.high, value)) {
    case numberRead:
        return true;
    case numberPadded:
        return fail(p, std::string(field.name) + " \"" + word + "\" is not written as a recording writes it (no leading 0, no -0)");
    case numberOutOfRange:
        return fail(p, std::string(field.name) + " " + word + " out of range " + std::to_string(field.low) + ".." +
                           std::to_string(field.high));
    case numberMalformed:
        break;
    }
    return fail(p, std::string(field.name) + " \"" + word + "\" is not a number");
}

// The cast loses nothing only because each range passed here lies within int. A field with a wider
// range, such as seconds or check, has to go through readNumber.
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
    // Must come before any word past the first is used, since the cases below index by position.
    if (w.size() != shape.words)
        return fail(p, "malformed " + w[0] + " line: expected \"" + shape.usage + "\"");
    line.kind = shape.kind;
    if (!readInt(p, w[1], turnRange, line.turn))
        return false;
    bool down = false;
    switch (shape.kind) {
    case lineClock:
        // The && chain reads from left to right and stops at the first bad field, so the error
        // names the leftmost one.
        return readNumber(p, w[2], secondsRange, line.seconds) && readInt(p, w[3], millisecondsRange, line.values[0]);
    case lineKeyDown:
        if (!readState(p, w[2], down))
            return false;
        line.kind = down ? lineKeyDown : lineKeyUp;
        return readInt(p, w[3], keyRange, line.values[0]) && readInt(p, w[4], xRange, line.values[1]) &&
               readInt(p, w[5], yRange, line.values[2]);
    case lineButton:
        if (!readState(p, w[2], down))
            return false;
        // "button 7 up 0 120 45" becomes values {0, 1, 120, 45}: the state stands before the
        // button in the text but after it in values.
        line.values[1] = down ? 0 : 1;
        return readInt(p, w[3], buttonRange, line.values[0]) && readInt(p, w[4], xRange, line.values[2]) &&
               readInt(p, w[5], yRange, line.values[3]);
    case lineMotion:
    case linePassive:
        return readInt(p, w[2], xRange, line.values[0]) && readInt(p, w[3], yRange, line.values[1]);
    case linePick:
        return readInt(p, w[2], pickRange, line.values[0]);
    case lineWindow:
        return readInt(p, w[2], widthRange, line.values[0]) && readInt(p, w[3], heightRange, line.values[1]);
    case lineCheck:
        return readNumber(p, w[2], checkRange, line.check);
    default:
        return false;
    }
}

// strchr also matches the terminating zero, so a zero character would pass here; splitWords has
// already refused characters below 0x21, and empty words too.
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
        // w[0] exists because a successful splitWords leaves at least one word.
        if (w[0] != recordingMagic)
            return fail(p, "not a " QUENDRA_TITLE " recording");
        long long version = 0;
        if (w.size() != 2)
            return fail(p, std::string("malformed first line: expected \"") + recordingMagic + " VERSION\"");
        if (!readNumber(p, w[1], versionRange, version))
            return false;
        if (version > recordingFormatVersion)
            return fail(p, "format version " + w[1] + " is newer than this game reads (" +
                               std::to_string(recordingFormatVersion) + ")");
        // versionRange starts at 0, so version 0 passes readNumber and gets this message instead
        // of an out-of-range one.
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
    if (!readNumber(p, w[1], seedRange, seed))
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
        if (!readInt(p, w[1], turnRange, turns))
            return false;
        // An equal turn is accepted: after a last event at turn 12, "end 12" is valid and "end 11"
        // is not.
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
        // Filled locally first, so a refused line changes neither event nor lastTurn.
        RecordLine line = {};
        if (!readEventFields(p, shape, line))
            return false;
        // Turns may repeat, as one turn can have several events, but may not go down.
        if (line.turn < p.lastTurn)
            return fail(p, "turn " + w[1] + " is before the previous line's turn " + std::to_string(p.lastTurn));
        p.lastTurn = line.turn;
        event = line;
        isEvent = true;
        return true;
    }
    return fail(p, "unknown line \"" + w[0].substr(0, 40) + "\"");
}

// A value as the writer puts it down: within the range that the reader takes.
std::string fitted(const Field& field, long long value) {
    // For example, an x of 40000 is written as 32767, which the reader accepts.
    return std::to_string(value < field.low ? field.low : value > field.high ? field.high : value);
}

}  // namespace

// gameVersion is written as given; the reader takes it back only as one word that
// versionWordIsPlain accepts.
std::string formatHeader(const std::string& gameVersion, unsigned int seed) {
    return std::string(recordingMagic) + " " + std::to_string(recordingFormatVersion) + "\ngame " + gameVersion +
           "\nseed " + std::to_string(seed) + "\n";
}

std::string formatRecordLine(const RecordLine& line) {
    const std::string turn = fitted(turnRange, line.turn);
    const int* v = line.values;
    switch (line.kind) {
    case lineClock:
        return "clock " + turn + " " + fitted(secondsRange, line.seconds) + " " + fitted(millisecondsRange, v[0]) + "\n";
    case lineKeyDown:
    case lineKeyUp:
        return "key " + turn + (line.kind == lineKeyDown ? " down " : " up ") + fitted(keyRange, v[0]) + " " +
               fitted(xRange, v[1]) + " " + fitted(yRange, v[2]) + "\n";
    case lineButton:
        return "button " + turn + (v[1] == 0 ? " down " : " up ") + fitted(buttonRange, v[0]) + " " +
               fitted(xRange, v[2]) + " " + fitted(yRange, v[3]) + "\n";
    case lineMotion:
    case linePassive:
        return (line.kind == lineMotion ? "motion " : "passive ") + turn + " " + fitted(xRange, v[0]) + " " +
               fitted(yRange, v[1]) + "\n";
    case linePick:
        return "pick " + turn + " " + fitted(pickRange, v[0]) + "\n";
    case lineWindow:
        return "window " + turn + " " + fitted(widthRange, v[0]) + " " + fitted(heightRange, v[1]) + "\n";
    case lineCheck:
        return "check " + turn + " " + fitted(checkRange, line.check) + "\n";
    }
    return "";
}

// Unlike an event's turn, turns is not clamped, so it must be 0 or more to be read back.
std::string formatEnd(int turns) {
    return "end " + std::to_string(turns) + "\n";
}

bool readRecordingLine(RecordingReader& p, const char* text, size_t length, bool complete, RecordLine& event,
                       bool& isEvent) {
    isEvent = false;
    // Counted before any check, so that each error names the line being read.
    ++p.lineNumber;
    if (p.ended)
        return fail(p, "a line after the end line");  // whatever it holds, with a newline or without
    const bool first = p.lineNumber == 1;
    // This check and the carriage return one come before splitWords, which would refuse the same
    // bytes with a less helpful message.
    if (first && length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
        return fail(p, "the file begins with a byte-order mark; a recording is plain ASCII text without one");
    if (length > 0 && text[length - 1] == '\r')
        return fail(p, "the line ends in CR LF (Windows line ends); a recording's lines end in LF alone");
    // Refused before its words are read, because a cut number can still look valid: "end 123" cut
    // to "end 12". A first line is judged by its content first, so a file of another kind is named
    // as such.
    if (!complete && !first)
        return fail(p, "truncated: the last line has no newline");
    if (!splitWords(p, text, length))
        return first ? fail(p, "not a " QUENDRA_TITLE " recording") : false;
    if (p.lineNumber <= 3 ? !readHeaderLine(p, *p.recording) : !readBodyLine(p, *p.recording, p.ended, event, isEvent))
        return false;
    if (!complete)
        return fail(p, "truncated: the last line has no newline");
    return true;
}

bool finishRecordingText(RecordingReader& p) {
    if (p.lineNumber == 0) {
        p.lineNumber = 1;
        return fail(p, "not a " QUENDRA_TITLE " recording (the file is empty)");
    }
    if (!p.ended) {
        const bool inHeader = p.lineNumber < 3;
        ++p.lineNumber;
        return fail(p, inHeader ? "truncated: the header is incomplete" : "truncated: the recording has no end line");
    }
    return true;
}

bool parseRecording(const char* text, size_t size, Recording& recording, RecordingError& error) {
    // Drops what the caller's recording held. After a failure it keeps whatever was read before
    // the bad line.
    recording = Recording();
    RecordingReader reader;
    reader.recording = &recording;
    reader.error = &error;
    size_t start = 0;
    while (start < size) {
        const void* newline = std::memchr(text + start, '\n', size - start);
        // A last line without a newline runs to size and is passed as incomplete. After a final
        // newline start equals size, so no empty extra line is read.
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

// Ask this before finishRecordingText, which raises lineNumber when the end line is absent: a file
// of just the 3 header lines gives false here, but would give true afterwards.
bool recordingCutShort(const RecordingReader& p) {
    return !p.ended && p.lineNumber > 3;
}
