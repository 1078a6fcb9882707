// The recording's lines: a whole recording read back and written again byte for byte, and a table of
// bad files, each with the line and the message the reader names.
#include <gtest/gtest.h>

#include <string>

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

bool parse(const std::string& text, Recording& recording, RecordingError& error) {
    return parseRecording(text.data(), text.size(), recording, error);
}

TEST(RecordingFormat, AGoodRecordingReadsBackAndWritesAgainByteForByte) {
    Recording recording;
    RecordingError error;
    ASSERT_TRUE(parse(goodRecording, recording, error)) << error.line << ": " << error.message;
    EXPECT_EQ(recording.gameVersion, "0.1");
    EXPECT_EQ(recording.seed, 4294967295u);
    EXPECT_EQ(recording.endTurn, 7);
    ASSERT_EQ(recording.lines.size(), 10u);

    const RecordLine& clock = recording.lines[2];
    EXPECT_EQ(clock.kind, lineClock);
    EXPECT_EQ(clock.seconds, 1798600000);
    EXPECT_EQ(clock.values[0], 999);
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
    EXPECT_EQ(recording.lines[9].values[0], -1);

    std::string written = formatHeader(recording.gameVersion, recording.seed);
    for (const RecordLine& line : recording.lines)
        written += formatRecordLine(line);
    written += formatEnd(recording.endTurn);
    // Read as format 1, written as the current format: only the first line differs.
    EXPECT_EQ(written, "quendra-burger-recording 2" + goodRecording.substr(goodRecording.find('\n')));
}

// Format 2's own lines: the window's size and the state check, read back and written again.
TEST(RecordingFormat, TheWindowAndCheckLinesOfFormatTwoReadBackAndWriteAgain) {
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
    EXPECT_EQ(recording.lines[3].seconds, 4294967295LL);
    std::string written = formatHeader(recording.gameVersion, recording.seed);
    for (const RecordLine& line : recording.lines)
        written += formatRecordLine(line);
    written += formatEnd(recording.endTurn);
    EXPECT_EQ(written, text);
}

struct BadFile {
    const char* what;
    std::string text;
    int line;
    const char* message;
};

// The good recording with its line number n (from 1) replaced by text (which brings its own newline).
std::string withLine(int n, const std::string& text) {
    std::string result;
    size_t start = 0;
    for (int line = 1; start < goodRecording.size(); ++line) {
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
    {"a window of no width", "quendra-burger-recording 2\ngame 0.1\nseed 7\nwindow 0 0 500\nend 0\n", 4,
     "width 0 out of range 1..32767"},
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
     "seconds 99999999999999999999 out of range 0..1099511627776"},
    {"a negative turn", withLine(4, "clock -1 1798600000 0\n"), 4, "turn -1 out of range 0..2147483647"},
    {"a turn that is no number", withLine(4, "clock 1e3 1798600000 0\n"), 4, "turn \"1e3\" is not a number"},
    {"a lone minus", withLine(10, "motion 2 - 20\n"), 10, "x \"-\" is not a number"},
    {"a turn going back", withLine(8, "button 0 down 0 184 390\n"), 8, "turn 0 is before the previous line's turn 1"},
    {"a key beyond a byte", withLine(5, "key 0 down 300 3 4\n"), 5, "key 300 out of range 0..255"},
    {"a button beyond GLUT's", withLine(8, "button 1 down 32 184 390\n"), 8, "button 32 out of range 0..31"},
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
    {"a header line in the body", header + "seed 7\nend 0\n", 4, "unknown line \"seed\""},
};

void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.what;
}

class BadRecording : public testing::TestWithParam<BadFile> {};

TEST_P(BadRecording, NamesTheLineAndWhatIsWrong) {
    const BadFile& row = GetParam();
    Recording recording;
    RecordingError error;
    EXPECT_FALSE(parse(row.text, recording, error));
    EXPECT_EQ(error.line, row.line);
    EXPECT_EQ(error.message, row.message);
}

INSTANTIATE_TEST_SUITE_P(Files, BadRecording, testing::ValuesIn(badFiles), nameOfRow<BadFile>);

}  // namespace
