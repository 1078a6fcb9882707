// The recorder without a window: the real session code fed with what the X server and the clock can
// give at the ends of their ranges, its file read back by the real reader; and the file left as it
// was until the session runs.
#include <gtest/gtest.h>

#include <string>

#include "input/input_queue.h"
#include "session/recording_format.h"
#include "session/session.h"
#include "support/files.h"

namespace {

const long long lastSecond = 9223372036854775807LL;

void tapped(InputKind kind, int a, int b, int c = 0, int d = 0) {
    const InputRecord record{kind, {a, b, c, d}, fromWindow};
    EXPECT_TRUE(session().admits(record));
    session().tapInput(record);
}

TEST(Recorder, WritesWhatTheServerAndTheClockGiveAsItsReaderTakesIt) {
    const ScratchFolder folder("quendra-recorder");
    const std::string path = folder.file("session.rec");
    const std::string before = "a file the session must not touch before it runs\n";
    ASSERT_TRUE(writeFile(path, before));

    startSession(path.c_str(), nullptr, false);
    session().seed(4294967295u);
    session().clockReading(ClockSample{lastSecond - 1, 998});
    tapped(inputReshape, 0, 0);          // a minimised window
    tapped(inputReshape, 65535, 40000);  // the largest X window, and one of the sizes
    tapped(inputButton, 254, 0, -32768, 32767);
    EXPECT_EQ(readFile(path), before) << "written before the game ran";
    session().begins();
    session().turnBegin();
    session().clockReading(ClockSample{lastSecond, 999});
    session().clockReading(ClockSample{1262304000000LL, 0});  // some 40000 years after 1970: the clock set back
    session().turnEnd();
    EXPECT_EQ(session().exitStatus(0), 0);

    const std::string text = readFile(path);
    Recording recording;
    RecordingError error;
    ASSERT_TRUE(parseRecording(text.data(), text.size(), recording, error)) << error.line << ": " << error.message
                                                                            << "\n" << text;
    EXPECT_EQ(recording.seed, 4294967295u);
    EXPECT_EQ(recording.endTurn, 1);
    ASSERT_EQ(recording.lines.size(), 7u) << text;
    const RecordLine& early = recording.lines[0];
    EXPECT_EQ(early.kind, lineClock);
    EXPECT_EQ(early.seconds, lastSecond - 1);
    EXPECT_EQ(early.values[0], 998);
    const RecordLine& minimised = recording.lines[1];
    EXPECT_EQ(minimised.kind, lineWindow);
    EXPECT_EQ(minimised.values[0], 0);
    EXPECT_EQ(minimised.values[1], 0);
    const RecordLine& largest = recording.lines[2];
    EXPECT_EQ(largest.values[0], 65535);
    EXPECT_EQ(largest.values[1], 40000);
    const RecordLine& button = recording.lines[3];
    EXPECT_EQ(button.kind, lineButton);
    EXPECT_EQ(button.values[0], 254);
    EXPECT_EQ(button.values[2], -32768);
    EXPECT_EQ(button.values[3], 32767);
    const RecordLine& last = recording.lines[4];
    EXPECT_EQ(last.turn, 1);
    EXPECT_EQ(last.seconds, lastSecond);
    EXPECT_EQ(last.values[0], 999);
    EXPECT_EQ(recording.lines[5].seconds, 1262304000000LL);
    EXPECT_EQ(recording.lines[6].kind, lineCheck);
}

}  // namespace
