// The recording's lines: a whole recording read back and written again byte for byte, and a table of
// bad files, each with the line and the message the reader names.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "base/numbers.h"
#include "session/recording_format.h"
#include "support/row_name.h"

namespace {

const std::string goodRecording =
    "quendra-burger-recording 1\n"
    "game 0.1\n"
    "seed 4294967295\n"
    "clock 0 1798600000 0\n"
    "key 0 down 111 3 4\n"
    "clock 0 1798600000 999\n"
    "key 1 up 111 3 4\n"
    "button 1 down 0 184 390\n"
    "button 1 up 2 -32768 32767\n"
    "motion 2 10 20\n"
    "passive 2 250 250\n"
    "pick 2 3\n"
    "pick 5 -1\n"
    "end 7\n";

// Hands the text over as pointer and length, so zero bytes inside it reach the reader too; the
// table's "binary" row has three of them.
bool parse(const std::string& text, Recording& recording, RecordingError& error) {
    return parseRecording(text.data(), text.size(), recording, error);
}

TEST(RecordingFormat, AGoodRecordingReadsBackAndWritesAgainByteForByte) {
    Recording recording;
    RecordingError error;
    // Fatal on purpose of what follows: the checks below index into recording.lines, which a
    // refused text need not have filled. The reader's own line and message are printed as the
    // reason.
    ASSERT_TRUE(parse(goodRecording, recording, error)) << error.line << ": " << error.message;
    EXPECT_EQ(recording.gameVersion, "0.1");
    // The largest seed of 32 bits; the table below has 4294967296, one more, refused.
    EXPECT_EQ(recording.seed, 4294967295u);
    EXPECT_EQ(recording.endTurn, 7);
    // Fourteen lines of text less the three of the header and the end line, which are kept in
    // gameVersion, seed and endTurn and not among the lines.
    ASSERT_EQ(recording.lines.size(), 10u);

    const RecordLine& clock = recording.lines[2];
    EXPECT_EQ(clock.kind, lineClock);
    EXPECT_EQ(clock.seconds, 1798600000);
    EXPECT_EQ(clock.values[0], 999);
    // A key's direction is part of its kind, so values[0] is already the key code. A button has
    // one kind for both directions and keeps the direction in values[1], after the button's
    // number, which moves x and y on to values[2] and values[3].
    const RecordLine& keyUp = recording.lines[3];
    EXPECT_EQ(keyUp.kind, lineKeyUp);
    EXPECT_EQ(keyUp.turn, 1);
    EXPECT_EQ(keyUp.values[0], 111);
    const RecordLine& buttonUp = recording.lines[5];
    EXPECT_EQ(buttonUp.kind, lineButton);
    EXPECT_EQ(buttonUp.values[0], 2);
    EXPECT_EQ(buttonUp.values[1], 1);  // GLUT_UP
    EXPECT_EQ(buttonUp.values[2], -32768);
    EXPECT_EQ(buttonUp.values[3], 32767);
    EXPECT_EQ(recording.lines[7].kind, linePassive);
    // -1 is the lowest pick name the reader takes; -2 is a row in the table of bad files.
    EXPECT_EQ(recording.lines[9].values[0], -1);

    // The text is rebuilt from the parsed fields alone, so whatever the reader dropped or changed
    // shows up as a difference in the comparison below, including in lines that have no check of
    // their own above.
    std::string written = formatHeader(recording.gameVersion, recording.seed);
    for (const RecordLine& line : recording.lines)
        written += formatRecordLine(line);
    written += formatEnd(recording.endTurn);
    // Read as format 1, written as the current format: only the first line differs.
    EXPECT_EQ(written, "quendra-burger-recording 2" + goodRecording.substr(goodRecording.find('\n')));
}

// Format 2's own lines: the window's size and the state check, read back and written again.
TEST(RecordingFormat, TheWindowAndCheckLinesOfFormatTwoReadBackAndWriteAgain) {
    // The same "window" and "check" words are refused under a first line that says version 1, as
    // two rows of the bad-file table show, so this text has to begin with version 2.
    const std::string text =
        "quendra-burger-recording 2\ngame 0.2\nseed 7\n"
        "window 0 500 500\nclock 0 1798600000 5\nwindow 1 640 1\ncheck 1 4294967295\ncheck 2 0\nend 2\n";
    Recording recording;
    RecordingError error;
    ASSERT_TRUE(parse(text, recording, error)) << error.line << ": " << error.message;
    EXPECT_EQ(recording.formatVersion, 2);
    ASSERT_EQ(recording.lines.size(), 5u);
    EXPECT_EQ(recording.lines[2].kind, lineWindow);
    EXPECT_EQ(recording.lines[2].turn, 1);
    EXPECT_EQ(recording.lines[2].values[0], 640);
    EXPECT_EQ(recording.lines[2].values[1], 1);
    EXPECT_EQ(recording.lines[3].kind, lineCheck);
    // The check has a field of its own beside values. 4294967295 is the largest it may be, and a
    // signed 32-bit field would give it back as -1.
    EXPECT_EQ(recording.lines[3].check, 4294967295LL);
    std::string written = formatHeader(recording.gameVersion, recording.seed);
    for (const RecordLine& line : recording.lines)
        written += formatRecordLine(line);
    written += formatEnd(recording.endTurn);
    // The text is already in the format the writer uses, so here the first line has to match as
    // well.
    EXPECT_EQ(written, text);
}

// The ends of every range that the X server and the clock can give, written and read back: a
// minimised window's 0, the largest X window, the clock's last second, the last button X numbers.
TEST(RecordingFormat, EveryValueTheServerAndTheClockGiveIsWrittenAndReadBack) {
    // The largest signed 64-bit number. The smallest is written as -lastSecond - 1 below, because
    // 9223372036854775808 does not fit a long long and so cannot be written first and then
    // negated.
    const long long lastSecond = 9223372036854775807LL;
    // Each row gives kind, turn, seconds, the four values and, for a check line, the check. The
    // turns must not fall from one row to the next, or the reader would refuse the text for a turn
    // going back; a new row belongs among those of its own turn.
    const RecordLine lines[] = {
        {lineWindow, 0, 0, {0, 0, 0, 0}},
        {lineWindow, 0, 0, {65535, 65535, 0, 0}},
        {lineWindow, 1, 0, {40000, 600, 0, 0}},
        {lineClock, 1, lastSecond, {999, 0, 0, 0}},
        {lineClock, 1, -lastSecond - 1, {0, 0, 0, 0}},
        {lineClock, 2, 1262304000000LL, {5, 0, 0, 0}},  // some 40000 years since 1970
        {lineButton, 2, 0, {254, 1, -32768, 32767}},
        {lineKeyDown, 2, 0, {255, 32767, -32768, 0}},
        {linePassive, 3, 0, {-32768, 32767, 0, 0}},
        {linePick, 3, 0, {2147483647, 0, 0, 0}},
        {lineCheck, 2147483647, 0, {0, 0, 0, 0}, 4294967295LL},
    };
    std::string text = formatHeader("0.1", 4294967295u);
    for (const RecordLine& line : lines)
        text += formatRecordLine(line);
    // The end turn may not be before the last line's turn, and that is already 2147483647, the
    // highest turn the reader takes, so no other number would do here.
    text += formatEnd(2147483647);
    Recording recording;
    RecordingError error;
    ASSERT_TRUE(parse(text, recording, error)) << error.line << ": " << error.message << "\n" << text;
    // Both arrays are walked with one index below, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(recording.lines.size(), std::size(lines));
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(formatRecordLine(lines[i]));
        EXPECT_EQ(recording.lines[i].kind, lines[i].kind);
        EXPECT_EQ(recording.lines[i].turn, lines[i].turn);
        EXPECT_EQ(recording.lines[i].seconds, lines[i].seconds);
        EXPECT_EQ(recording.lines[i].check, lines[i].check);
        // All four values are compared, also those that a kind does not write: a window line uses
        // two, and the other two must come back as 0.
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(recording.lines[i].values[v], lines[i].values[v]) << "value " << v;
    }
}

// Whatever the writer is handed, it writes a line that its reader takes: a value beyond its range at
// the range's nearer end, and nothing at all for a kind that has no line.
TEST(RecordingFormat, TheWriterKeepsEveryValueWithinWhatTheReaderTakes) {
    struct Row {
        RecordLine line;
        const char* written;
    };
    // Both ends are tried: a width of 70000 becomes 65535 and a height of -3 becomes 0. The turn
    // is held in range like the values, so the key line's -1 is written as turn 0, and a check of
    // -1 becomes 0. The last row's kind matches no line, so the expected text is empty.
    const Row rows[] = {
        {{lineWindow, 4, 0, {70000, -3, 0, 0}}, "window 4 65535 0\n"},
        {{lineButton, 4, 0, {300, 0, 40000, -40000}}, "button 4 down 254 32767 -32768\n"},
        {{lineKeyUp, -1, 0, {256, 0, 0, 0}}, "key 0 up 255 0 0\n"},
        {{lineClock, 4, 7, {1000, 0, 0, 0}}, "clock 4 7 999\n"},
        {{linePick, 4, 0, {-5, 0, 0, 0}}, "pick 4 -1\n"},
        {{lineCheck, 4, 0, {0, 0, 0, 0}, -1}, "check 4 0\n"},
        {{static_cast<RecordKind>(99), 4, 0, {1, 2, 3, 4}}, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(formatRecordLine(row.line), row.written);
        // An empty text is no line, so there is nothing to read back.
        if (row.written[0] == '\0')
            continue;
        Recording recording;
        RecordingError error;
        // The end turn of 4 suits every row that gets here: their lines are written with turn 4,
        // or 0 for the key line, and an end before the last line's turn would be refused.
        const std::string text = formatHeader("0.1", 7) + row.written + formatEnd(4);
        EXPECT_TRUE(parse(text, recording, error)) << row.written << error.message;
    }
}

// One refused text with the exact place and message expected. Where a text has two faults, the row
// also fixes which is named: the good recording with "x" added both follows the end line and lacks
// a newline, and it must be reported as a line after the end.
struct BadFile {
    const char* what;
    // A std::string and not a char pointer, as a text may hold zero bytes; the "binary" row gives
    // its length of 10 for that reason.
    std::string text;
    // Counted from 1. When something is missing at the end, this is the line where it should have
    // stood: with only the first line present it is 2, and without the end line it is 14.
    int line;
    const char* message;
};

// The good recording with its line number n (from 1) replaced by text (which brings its own newline).
std::string withLine(int n, const std::string& text) {
    std::string result;
    size_t start = 0;
    for (int line = 1; start < goodRecording.size(); ++line) {
        // One past the newline is where the next line starts. This needs the good recording to end
        // in a newline: otherwise find gives npos, adding 1 wraps it to 0, and the loop starts
        // over without end.
        const size_t end = goodRecording.find('\n', start) + 1;
        result += line == n ? text : goodRecording.substr(start, end - start);
        start = end;
    }
    return result;
}

const std::string header = "quendra-burger-recording 1\ngame 0.1\nseed 7\n";

const BadFile badFiles[] = {
    {"empty", "", 1, "not a Quendra Burger Simulator recording (the file is empty)"},
    {"an image", "P6\n1 1\n255\n\xff\x00\x00", 1, "not a Quendra Burger Simulator recording"},
    {"binary", std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10), 1, "not a Quendra Burger Simulator recording"},
    {"another word first", "quendra-burger-replay 1\n", 1, "not a Quendra Burger Simulator recording"},
    {"a newer version", withLine(1, "quendra-burger-recording 3\n"), 1,
     "format version 3 is newer than this game reads (2)"},
    {"a window line in format 1", withLine(10, "window 2 500 500\n"), 10,
     "a window line in a recording of format version 1"},
    {"a check line in format 1", withLine(10, "check 2 17\n"), 10, "a check line in a recording of format version 1"},
    {"a check beyond 32 bits", "quendra-burger-recording 2\ngame 0.1\nseed 7\ncheck 0 4294967296\nend 0\n", 4,
     "check 4294967296 out of range 0..4294967295"},
    {"a window wider than X makes one", "quendra-burger-recording 2\ngame 0.1\nseed 7\nwindow 0 65536 500\nend 0\n", 4,
     "width 65536 out of range 0..65535"},
    {"a window of negative height", "quendra-burger-recording 2\ngame 0.1\nseed 7\nwindow 0 500 -1\nend 0\n", 4,
     "height -1 out of range 0..65535"},
    {"a version that never was", withLine(1, "quendra-burger-recording 0\n"), 1, "format version 0 does not exist"},
    {"no version", withLine(1, "quendra-burger-recording\n"), 1,
     "malformed first line: expected \"quendra-burger-recording VERSION\""},
    {"only the first line", "quendra-burger-recording 1\n", 2, "truncated: the header is incomplete"},
    {"no end line", goodRecording.substr(0, goodRecording.size() - 6), 14, "truncated: the recording has no end line"},
    {"cut inside the last line", goodRecording.substr(0, goodRecording.size() - 1), 14,
     "truncated: the last line has no newline"},
    {"cut inside a line", goodRecording.substr(0, 80), 5, "truncated: the last line has no newline"},
    {"the game line missing", withLine(2, "seed 7\n"), 2, "malformed game line: expected \"game VERSION\""},
    {"a game version with a space", withLine(2, "game 0.1 beta\n"), 2, "malformed game line: expected \"game VERSION\""},
    {"the seed line missing", withLine(3, "clock 0 1 0\n"), 3, "malformed seed line: expected \"seed SEED\""},
    {"an absurd seed", withLine(3, "seed 4294967296\n"), 3, "seed 4294967296 out of range 0..4294967295"},
    {"an unknown line", withLine(5, "jump 0 3 4\n"), 5, "unknown line \"jump\""},
    {"a clock line short of a word", withLine(4, "clock 0 1798600000\n"), 4,
     "malformed clock line: expected \"clock TURN SECONDS MILLISECONDS\""},
    {"a key line with a word too many", withLine(5, "key 0 down 111 3 4 5\n"), 5,
     "malformed key line: expected \"key TURN down|up KEY X Y\""},
    {"a pick line without its name", withLine(12, "pick 2\n"), 12, "malformed pick line: expected \"pick TURN NAME\""},
    {"a second of 1000 milliseconds", withLine(4, "clock 0 1798600000 1000\n"), 4,
     "milliseconds 1000 out of range 0..999"},
    {"absurd seconds", withLine(4, "clock 0 99999999999999999999 0\n"), 4,
     "seconds 99999999999999999999 out of range -9223372036854775808..9223372036854775807"},
    {"seconds one past 64 bits", withLine(4, "clock 0 9223372036854775808 0\n"), 4,
     "seconds 9223372036854775808 out of range -9223372036854775808..9223372036854775807"},
    {"seconds one below 64 bits", withLine(4, "clock 0 -9223372036854775809 0\n"), 4,
     "seconds -9223372036854775809 out of range -9223372036854775808..9223372036854775807"},
    {"a negative turn", withLine(4, "clock -1 1798600000 0\n"), 4, "turn -1 out of range 0..2147483647"},
    {"a turn that is no number", withLine(4, "clock 1e3 1798600000 0\n"), 4, "turn \"1e3\" is not a number"},
    {"a lone minus", withLine(10, "motion 2 - 20\n"), 10, "x \"-\" is not a number"},
    {"a format version of 02", withLine(1, "quendra-burger-recording 02\n"), 1,
     "format version \"02\" is not written as a recording writes it (no leading 0, no -0)"},
    {"a seed of -0", withLine(3, "seed -0\n"), 3, "seed \"-0\" is not written as a recording writes it (no leading 0, no -0)"},
    {"a turn of 00", withLine(4, "clock 00 1798600000 0\n"), 4,
     "turn \"00\" is not written as a recording writes it (no leading 0, no -0)"},
    {"milliseconds with a leading 0", withLine(4, "clock 0 1798600000 05\n"), 4,
     "milliseconds \"05\" is not written as a recording writes it (no leading 0, no -0)"},
    {"a plus sign", withLine(10, "motion 2 +10 20\n"), 10, "x \"+10\" is not a number"},
    {"a hexadecimal key", withLine(5, "key 0 down 0x6f 3 4\n"), 5, "key \"0x6f\" is not a number"},
    {"a fraction", withLine(12, "pick 2 3.0\n"), 12, "pick name \"3.0\" is not a number"},
    {"a turn going back", withLine(8, "button 0 down 0 184 390\n"), 8, "turn 0 is before the previous line's turn 1"},
    {"a key beyond a byte", withLine(5, "key 0 down 300 3 4\n"), 5, "key 300 out of range 0..255"},
    {"a button beyond X's", withLine(8, "button 1 down 255 184 390\n"), 8, "button 255 out of range 0..254"},
    {"a pointer off any screen", withLine(10, "motion 2 40000 20\n"), 10, "x 40000 out of range -32768..32767"},
    {"a state that is neither", withLine(5, "key 0 sideways 111 3 4\n"), 5, "\"sideways\" is neither down nor up"},
    {"a pick name below none", withLine(13, "pick 5 -2\n"), 13, "pick name -2 out of range -1..2147483647"},
    {"two spaces", withLine(10, "motion 2  10 20\n"), 10, "words must be separated by one space"},
    {"a trailing space", withLine(10, "motion 2 10 20 \n"), 10, "words must be separated by one space"},
    {"an empty line", withLine(10, "\n"), 10, "empty line"},
    {"a carriage return", withLine(14, "end 7\r\n"), 14,
     "the line ends in CR LF (Windows line ends); a recording's lines end in LF alone"},
    {"Windows line ends from the first line", withLine(1, "quendra-burger-recording 1\r\n"), 1,
     "the line ends in CR LF (Windows line ends); a recording's lines end in LF alone"},
    {"a byte-order mark", "\xEF\xBB\xBF" + goodRecording, 1,
     "the file begins with a byte-order mark; a recording is plain ASCII text without one"},
    {"a carriage return inside a line", withLine(10, "motion 2\r10 20\n"), 10, "unexpected character (code 13)"},
    {"a tab", withLine(10, "motion\t2 10 20\n"), 10, "unexpected character (code 9)"},
    {"a line too long", withLine(10, "motion 2 " + std::string(300, '1') + " 20\n"), 10,
     "line longer than 200 characters"},
    {"the end before the last turn", withLine(14, "end 4\n"), 14, "end turn 4 is before the last line's turn 5"},
    {"an end line without its turn", withLine(14, "end\n"), 14, "malformed end line: expected \"end TURNS\""},
    {"a line after the end", goodRecording + "clock 7 1798600001 0\n", 15, "a line after the end line"},
    {"junk after the end, without a newline", goodRecording + "x", 15, "a line after the end line"},
    {"an end line again, without a newline", goodRecording + "end 7", 15, "a line after the end line"},
    {"a CR after the end", goodRecording + "\r", 15, "a line after the end line"},
    {"a header line in the body", header + "seed 7\nend 0\n", 4, "unknown line \"seed\""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. It prints a row by its description, where the default would dump the bytes of the
// struct.
void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.what;
}

// Adds nothing to the base class; it makes each row a test of its own, which can fail or be run
// alone.
class BadRecording : public testing::TestWithParam<BadFile> {};

TEST_P(BadRecording, NamesTheLineAndWhatIsWrong) {
    const BadFile& row = GetParam();
    Recording recording;
    RecordingError error;
    EXPECT_FALSE(parse(row.text, recording, error));
    EXPECT_EQ(error.line, row.line);
    EXPECT_EQ(error.message, row.message);
}

// The last argument makes the test names from the rows. GoogleTest wants them unique within the
// suite, so two rows must not come out with the same name.
INSTANTIATE_TEST_SUITE_P(Files, BadRecording, testing::ValuesIn(badFiles), nameOfRow<BadFile>);

// [SECTION] The one reader of numbers, for the command line and the recording alike

struct WholeCase {
    const char* text;
    // Both ends belong to the range: with 0 to 1000, "1000" is read and "1001" is out of range.
    long long low, high;
    NumberReading reading;
    long long value;  // when read
};

const long long most = 9223372036854775807LL;

// The form is judged apart from the range. "-05" is refused as padded although -5 lies within -5
// to 5, and "1e3" and "0x10" are malformed although 1000 and 16 would fit the ranges given. "-1"
// with a low end of -1 is read, so a minus sign alone is no reason to refuse.
const WholeCase wholeCases[] = {
    {"0", 0, 10, numberRead, 0},
    {"1000", 0, 1000, numberRead, 1000},
    {"1001", 0, 1000, numberOutOfRange, 0},
    {"-1", -1, 5, numberRead, -1},
    {"-2", -1, 5, numberOutOfRange, 0},
    {"9223372036854775807", -most - 1, most, numberRead, most},
    {"-9223372036854775808", -most - 1, most, numberRead, -most - 1},
    {"9223372036854775808", -most - 1, most, numberOutOfRange, 0},
    {"-9223372036854775809", -most - 1, most, numberOutOfRange, 0},
    {"184467440737095516160", -most - 1, most, numberOutOfRange, 0},  // past 64 bits unsigned, no wrap
    {"02", 0, 10, numberPadded, 0},
    {"00", 0, 10, numberPadded, 0},
    {"-0", -5, 5, numberPadded, 0},
    {"-05", -5, 5, numberPadded, 0},
    {"+5", 0, 10, numberMalformed, 0},
    {" 2", 0, 10, numberMalformed, 0},
    {"2 ", 0, 10, numberMalformed, 0},
    {"0x10", 0, 100, numberMalformed, 0},
    {"1e3", 0, 10000, numberMalformed, 0},
    {"5.0", 0, 10, numberMalformed, 0},
    {"", 0, 10, numberMalformed, 0},
    {"-", 0, 10, numberMalformed, 0},
    {"--1", -5, 5, numberMalformed, 0},
};

TEST(WholeNumbers, AreReadStrictlyWithinTheirRange) {
    for (const WholeCase& row : wholeCases) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        // A number that no row expects, so a reader that writes to value while refusing is caught.
        long long value = -12345;
        EXPECT_EQ(readWholeNumber(row.text, std::strlen(row.text), row.low, row.high, value), row.reading);
        // On a refusal the caller's variable must keep what it held. The 0 in the refused rows is
        // only a filler and is not compared.
        EXPECT_EQ(value, row.reading == numberRead ? row.value : -12345) << "set on a refusal";
    }
}

struct DecimalCase {
    const char* text;
    NumberReading reading;
    double value;
};

// Between 0.01 and 1000, the range of the replay's speed.
const DecimalCase decimalCases[] = {
    {"1", numberRead, 1},
    {"0.5", numberRead, 0.5},
    {"0.01", numberRead, 0.01},
    {"1000", numberRead, 1000},
    {"1000.000", numberRead, 1000},
    {"2.50", numberRead, 2.5},
    {"0.00999", numberOutOfRange, 0},
    {"1e-300", numberMalformed, 0},
    {"0", numberOutOfRange, 0},
    {"1000.001", numberOutOfRange, 0},
    {"99999999999999999999999999999999999999999999", numberOutOfRange, 0},
    {"02", numberPadded, 0},
    {"00.5", numberPadded, 0},
    {".5", numberMalformed, 0},
    {"5.", numberMalformed, 0},
    {"+2", numberMalformed, 0},
    {"-2", numberMalformed, 0},
    {" 2", numberMalformed, 0},
    {"2 ", numberMalformed, 0},
    {"0x10", numberMalformed, 0},
    {"inf", numberMalformed, 0},
    {"nan", numberMalformed, 0},
    {"1.2.3", numberMalformed, 0},
    {"", numberMalformed, 0},
};

// The range given to the reader includes both its ends, so "0.01" and "1000" are read. Zeros at
// the end of a fraction are taken ("2.50" is 2.5), but an extra one in front is not ("00.5").
// Unlike in the whole numbers, a minus sign is malformed here and not merely out of range, and so
// is an exponent, as in "1e-300".
TEST(DecimalNumbers, AreReadStrictlyWithinTheirRange) {
    for (const DecimalCase& row : decimalCases) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        // Again a value that no row expects, to show that a refusal leaves it alone.
        double value = -7;
        EXPECT_EQ(readDecimalNumber(row.text, std::strlen(row.text), 0.01, 1000, value), row.reading);
        // Compared exactly, without a tolerance: the text "0.01" must give the very double that
        // the literal 0.01 gives, which is also the lower limit passed in above.
        EXPECT_EQ(value, row.reading == numberRead ? row.value : -7);
    }
}

}  // namespace
