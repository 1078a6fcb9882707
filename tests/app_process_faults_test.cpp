// The real game against hostile surroundings: closed standard descriptors, a console that goes
// away or takes nothing, and the ending signals. Each case starts the game under Xvfb as a shell would.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <ostream>
#include <regex>
#include <string>

#include "support/game_process.h"
#include "support/program_run.h"

namespace {

class ProcessFaults : public testing::Test {
protected:
    void TearDown() override { stopGame(player); }
    GameProcess player;
};

// [SECTION] Closed descriptors

struct ClosedCase {
    const char* name;
    bool input, output, errors;
};

const ClosedCase closedCases[] = {
    {"output", false, true, false},
    {"input_output_and_errors", true, true, true},
};

class ClosedDescriptors : public ProcessFaults, public testing::WithParamInterface<ClosedCase> {};

// With descriptor 1 closed the X connection would take it and the commentary of "p" would go
// into the X socket. The game must keep playing: keys still answered, Escape ends it with 0.
TEST_P(ClosedDescriptors, TheGamePlaysOnAndEndsWithZero) {
    GameCommand how = builtGame();
    how.closeInput = GetParam().input;
    how.closeOutput = GetParam().output;
    how.closeErrors = GetParam().errors;
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    for (const char* key : {"p", "o", "l", "p", "space", "space"})
        ASSERT_TRUE(sendKey(player, key));
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
    EXPECT_FALSE(player.signalled);
}

INSTANTIATE_TEST_SUITE_P(Closed, ClosedDescriptors, testing::ValuesIn(closedCases),
                         [](const testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

// [SECTION] A console that goes away

// As under "| head -n 3": the reader leaves after three lines. Every later line fails to be
// written; the game must drop it and play on, so the Escape after them still ends it with 0.
TEST_F(ProcessFaults, AReaderThatLeavesDoesNotStopPlay) {
    ASSERT_TRUE(startGame(player)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    ASSERT_TRUE(sendKey(player, "l"));
    std::string line;
    ASSERT_TRUE(nextLine(player, line));
    close(player.outputFd);  // what head does after its third line
    player.outputFd = -1;
    for (const char* key : {"p", "p", "o", "l", "p"})
        ASSERT_TRUE(sendKey(player, key));
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
    EXPECT_FALSE(player.signalled) << "ended by a signal";
}

// Into a plain pipe, as under "quendra-burger | tee game.log" (no stdbuf): each console line
// arrives while the game runs, not at its end.
TEST_F(ProcessFaults, TheCommentaryComesThroughAPipeAsItHappens) {
    GameCommand how = builtGame();
    how.lineBuffered = false;
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    EXPECT_TRUE(waitForLine(player, "Started"));
    EXPECT_TRUE(waitForLine(player, "text-0.ppm Works")) << "nothing came through the pipe: " << player.pending;
    ASSERT_TRUE(sendKey(player, "space"));
    EXPECT_TRUE(waitForLine(player, "Mouse look on")) << "the line of space did not come while the game runs";
    EXPECT_EQ(player.pending, "");
    ASSERT_TRUE(pressEscape(player));
    EXPECT_EQ(waitForExit(player), 0);
}

// [SECTION] A console that takes nothing

// --help and --version into a full disk: the answer was not given, so the status is 1 and one
// line on standard error says why.
struct AnswerCase {
    const char* option;
    const char* what;
};

const AnswerCase answerCases[] = {{"--help", "help text"}, {"-h", "help text"}, {"--version", "version"}};

TEST(UnwrittenAnswer, FailsWithOneLine) {
    for (const AnswerCase& row : answerCases) {
        SCOPED_TRACE(row.option);
        const ProgramRun run = runProgram(shellCommand("'" + builtGame().words[0] + "' " + row.option + " >/dev/full"));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, std::string("quendra-burger: cannot write the ") + row.what + ": No space left on device\n");
    }
}

// [SECTION] Ending signals

struct SignalCase {
    const char* name;
    int number;
};

void PrintTo(const SignalCase& row, std::ostream* os) {
    *os << "SIG" << row.name;
}

const SignalCase signalCases[] = {{"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};

class EndingSignal : public ProcessFaults, public testing::WithParamInterface<SignalCase> {};

// Standard output into a plain pipe, without stdbuf: the lines of "p" come as they are written.
// The signal must end the game with them written, by exit with 128 + the signal's number.
TEST_P(EndingSignal, EndsWithTheCommentaryFlushedAndTheConventionalStatus) {
    GameCommand how = builtGame();
    how.lineBuffered = false;
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    ASSERT_TRUE(sendKey(player, "p"));
    std::string line;
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    ASSERT_TRUE(nextLine(player, line));
    ASSERT_TRUE(std::regex_match(line, std::regex("[0-9]+"))) << line;
    ASSERT_EQ(kill(player.pid, GetParam().number), 0);
    EXPECT_EQ(waitForExit(player), 128 + GetParam().number);
    EXPECT_FALSE(player.signalled) << "killed by the signal instead of ending on it";
    ASSERT_TRUE(nextLine(player, line, 0)) << "the buffered commentary was lost";
    EXPECT_TRUE(std::regex_match(line, std::regex("Duration Min: -?[0-9]+ - Duration Max: -?[0-9]+"))) << line;
    ASSERT_TRUE(nextLine(player, line, 0)) << "the buffered commentary was lost";
    EXPECT_TRUE(std::regex_match(line, std::regex("FPS: [0-9]+\\.[0-9]{6}"))) << line;
    EXPECT_EQ(player.pending, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::ValuesIn(signalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// [SECTION] Ending signals left ignored

// Started under nohup (hang-up ignored) or as a non-interactive shell's background job (interrupt
// ignored), the game must leave that signal ignored: it plays on after one. The 2 s wait for the
// first burger after "o" runs many idle turns, each of which would act on a noted signal; a
// termination then still ends the game in the usual way.
const SignalCase ignoredCases[] = {{"HUP", SIGHUP}, {"INT", SIGINT}};

class IgnoredSignal : public ProcessFaults, public testing::WithParamInterface<SignalCase> {};

TEST_P(IgnoredSignal, StaysIgnoredAndTerminationStillEndsTheGame) {
    GameCommand how = builtGame();
    how.ignoredSignals = {GetParam().number};
    ASSERT_TRUE(startProgram(player, how)) << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(player, "text-0.ppm Works"));
    ASSERT_EQ(kill(player.pid, GetParam().number), 0);
    ASSERT_TRUE(sendKey(player, "o"));
    EXPECT_TRUE(waitForLine(player, "Burger spawned in slot 0")) << "the game did not play on";
    ASSERT_EQ(kill(player.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(player), 128 + SIGTERM);
    EXPECT_FALSE(player.signalled) << "killed by the signal instead of ending on it";
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal, testing::ValuesIn(ignoredCases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
