// The stored sessions of tests/recordings, each played by the first release and kept with the console
// output it printed, replayed by this build of the game at max speed with its window unmapped (what a
// replay does must not depend on its window being seen, and unseen it need not draw): every one must
// end with status 0 and print the same console output byte for byte. The recordings are never
// re-made to follow a changed game; a difference here is a change in what the game does.
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/game_process.h"
#include "support/row_name.h"

#ifndef QUENDRA_RECORDINGS_DIR
#error "QUENDRA_RECORDINGS_DIR must name the folder of the stored sessions"
#endif

namespace {

struct StoredSession {
    const char* what;  // NAME of NAME.rec and NAME.out
};

// GoogleTest shows a failed row by its name.
void PrintTo(const StoredSession& session, std::ostream* out) {
    *out << session.what;
}

// Every stored session; a file lost from the folder, or one added but not listed, fails.
const StoredSession storedSessions[] = {
    {"served-order"},  {"waste-to-game-over"}, {"mouse-look"}, {"drags"}, {"statistics-and-restart"},
    {"wall-clock-session"},
};

// A replay at max speed ends with this one line on standard error, whatever the game's version.
const std::regex frameReport(
    "quendra-burger: replay at max speed: [0-9]+ frames in [0-9.]+ s, [0-9.]+ frames/s; per frame [0-9.]+ ms, of "
    "which the game's own code [0-9.]+ ms \\(idle turn [0-9.]+, display pass [0-9.]+, input [0-9.]+\\), the rest "
    "-?[0-9.]+ ms\n");

// The longest a replay may take: the longest session lasts about a minute of recorded time, and a
// replay at max speed is never slower than the live game was.
const int replayTimeoutMs = 300000;

std::string folderPath(const std::string& file) {
    return std::string(QUENDRA_RECORDINGS_DIR) + "/" + file;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return in.good() || in.eof();
}

// The names of the folder's .rec files, without the suffix.
std::set<std::string> recordingsInFolder() {
    std::set<std::string> names;
    DIR* folder = opendir(QUENDRA_RECORDINGS_DIR);
    if (folder == nullptr)
        return names;
    const std::string suffix = ".rec";
    while (const dirent* entry = readdir(folder)) {
        const std::string file = entry->d_name;
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.insert(file.substr(0, file.size() - suffix.size()));
    }
    closedir(folder);
    return names;
}

TEST(StoredRecordings, TheFolderHoldsExactlyTheListedSessions) {
    std::set<std::string> listed;
    for (const StoredSession& session : storedSessions)
        listed.insert(session.what);
    EXPECT_EQ(recordingsInFolder(), listed);
    for (const std::string& name : listed) {
        std::string output;
        EXPECT_TRUE(readFile(folderPath(name + ".out"), output) && !output.empty()) << name << ".out is missing";
    }
}

class StoredReplay : public testing::TestWithParam<StoredSession> {
protected:
    void TearDown() override { stopGame(game); }
    GameProcess game;
};

TEST_P(StoredReplay, PrintsTheRecordedConsoleOutput) {
    const std::string name = GetParam().what;
    std::string expected;
    ASSERT_TRUE(readFile(folderPath(name + ".out"), expected)) << "cannot read " << name << ".out";

    GameCommand command = builtGame();
    command.words.insert(command.words.end(), {"--replay", folderPath(name + ".rec"), "--replay-speed", "max"});
    command.lineBuffered = false;  // started as a player would start it
    command.captureErrors = true;
    ASSERT_TRUE(launchProgram(game, command));
    // Unmapped once it is shown, the window gets no display passes; the picks are made all the same.
    if (waitForWindow(game))
        runXdotool({"windowunmap", "--sync", game.windowId});
    const int status = waitForExit(game, replayTimeoutMs);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(consoleText(game), expected);
    // The start-up notice about this machine's driver aside, the frame report is all it says.
    const std::string errors = game.errors;
    EXPECT_TRUE(std::regex_match(errors, frameReport)) << "standard error:\n" << game.errors;
}

INSTANTIATE_TEST_SUITE_P(Sessions, StoredReplay, testing::ValuesIn(storedSessions), nameOfRow<StoredSession>);

}  // namespace
