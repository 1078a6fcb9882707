// session_script - the recording's lines as the game itself writes them (docs/recording-format.md).
#include "support/session_script.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/elapsed.h"

namespace {

const int leftButton = 0;
// Marks the end of a replay for waitForReplayEnd and the line that withoutFrameReport cuts out.
const char* const frameReportStart = "quendra-burger: replay at max speed: ";

void addLine(SessionScript& script, const std::string& text) {
    script.lines.push_back(text);
}

std::string turnWord(const SessionScript& script) {
    return std::to_string(script.turn);
}

}  // namespace

SessionScript startScript(unsigned int seed, long long wallMs) {
    SessionScript script;
    script.seed = seed;
    script.wallMs = wallMs;
    // The turn is still 0 here, so the start-up reading is recorded as "clock 0".
    readClock(script);
    return script;
}

void playTurns(SessionScript& script, int turns, int frameMs) {
    for (int n = 0; n < turns; ++n) {
        // Turn and clock move before the readings are written, so both lines carry the new values:
        // from 1798000000000, one turn of 130 ms writes "clock 1 1798000000 130" twice.
        script.turn += 1;
        script.wallMs += frameMs;
        readClock(script, 2);
    }
}

void setWallClock(SessionScript& script, long long wallMs) {
    // The next playTurns still adds its frameMs to this, so with a frame of 40 its first reading
    // is wallMs + 40.
    script.wallMs = wallMs;
}

void readClock(SessionScript& script, int readings) {
    const std::string reading = "clock " + turnWord(script) + " " + std::to_string(script.wallMs / 1000) + " " +
                                std::to_string(script.wallMs % 1000);
    for (int n = 0; n < readings; ++n)
        addLine(script, reading);
}

void pressKey(SessionScript& script, char key) {
    // Going through unsigned char keeps a character above 127 from turning into a negative code;
    // 'l' gives 108.
    const std::string code = std::to_string(static_cast<unsigned char>(key));
    addLine(script, "key " + turnWord(script) + " down " + code + " 1 1");
    // The handler's readings belong between the down and up lines, at the point where the press
    // takes them.
    if (key == 'o')
        readClock(script);
    else if (key == 'p')
        readClock(script, 2);
    addLine(script, "key " + turnWord(script) + " up " + code + " 1 1");
}

void recordClick(SessionScript& script, int x, int y, int pickName) {
    const std::string where = " " + std::to_string(leftButton) + " " + std::to_string(x) + " " + std::to_string(y);
    addLine(script, "button " + turnWord(script) + " down" + where);
    addLine(script, "button " + turnWord(script) + " up" + where);
    addLine(script, "pick " + turnWord(script) + " " + std::to_string(pickName));
}

std::string recordingText(const SessionScript& script) {
    std::string text = "quendra-burger-recording 1\ngame 0.1\nseed " + std::to_string(script.seed) + "\n";
    for (const std::string& line : script.lines)
        text += line + "\n";
    // The end line takes the current turn, so keys and clicks added after the last playTurns still
    // come before it.
    return text + "end " + turnWord(script) + "\n";
}

std::string writeScript(const SessionScript& script, const std::string& name) {
    // The process id keeps test processes running side by side apart; within one process, reusing
    // a name overwrites the earlier file.
    const std::string path = testing::TempDir() + "quendra-script-" + std::to_string(getpid()) + "-" + name + ".rec";
    // The temporary stream is closed at the end of this statement, so the file is written out
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << recordingText(script);
    return path;
}

ProgramRun replayToEnd(const std::string& path, const std::string& folder) {
    GameCommand command = builtGame();
    if (!folder.empty())
        command.workingDir = folder;
    command.words.insert(command.words.end(), {"--replay", path, "--replay-speed", "max"});
    return runProgram(command.words, command.workingDir);
}

GameCommand heldReplay(const std::string& path) {
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), {"--replay", path, "--replay-speed", "max", "--replay-hold"});
    // waitForReplayEnd looks for the frame report in game.errors, so standard error has to be
    // captured.
    command.captureErrors = true;
    return command;
}

bool waitForReplayEnd(GameProcess& game, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    // The text is searched before the timeout and errorFd are checked, so a report that has
    // already arrived counts even if time has just run out.
    while (game.errors.find(frameReportStart) == std::string::npos) {
        if (msSince(start) >= timeoutMs || game.errorFd < 0)
            return false;
        pumpErrors(game, 50);
        pumpOutput(game, 0);
    }
    // The report is written after the console's last line, which is line-buffered.
    pumpOutput(game, 100);
    return true;
}

bool startHeldReplay(GameProcess& game, const std::string& path, int timeoutMs) {
    // The wait begins only if the start succeeded, and timeoutMs is passed to both steps rather
    // than shared between them.
    return startProgram(game, heldReplay(path), timeoutMs) && waitForReplayEnd(game, timeoutMs);
}

std::string withoutFrameReport(const std::string& errors) {
    const size_t at = errors.find(frameReportStart);
    if (at == std::string::npos)
        return errors;
    const size_t end = errors.find('\n', at);
    // Cuts from the report's start through its newline, so "a\n", the report and "b\n" leave
    // "a\nb\n"; a report without a newline is cut to the end of the text.
    return errors.substr(0, at) + (end == std::string::npos ? "" : errors.substr(end + 1));
}

std::vector<std::string> divergenceLines(const std::string& errors) {
    std::vector<std::string> found;
    std::istringstream text(errors);
    for (std::string line; std::getline(text, line);)
        if (line.find(" diverged at turn ") != std::string::npos)
            found.push_back(line);
    return found;
}

