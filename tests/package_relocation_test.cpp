// The installed tree works wherever it lies: cmake --install to two prefixes, to a DESTDIR,
// a tree moved after its install and a launcher reached through a symbolic link, each started
// from / in a real window. A broken tree says what is missing and where it looked. The installed
// command and tools/play.sh started from another folder name a recording from there.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/console_lines.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"

namespace {

std::unique_ptr<ScratchFolder> scratch;  // for the whole suite
std::string workFolder;

std::string canonical(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    const std::string result = resolved ? resolved : path;
    free(resolved);
    return result;
}

// cmake --install of the build into prefix, staged under destdir when one is given.
void install(const std::string& prefix, const std::string& destdir = "") {
    const ProgramRun run = runProgram({QUENDRA_CMAKE, "--install", QUENDRA_BUILD_DIR, "--prefix", prefix}, "/",
                                      {destdir.empty() ? std::string("DESTDIR") : "DESTDIR=" + destdir});
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
}

class InstalledTree : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = std::make_unique<ScratchFolder>("quendra-relocation");
        ASSERT_TRUE(scratch->made());
        workFolder = scratch->path();
    }
    static void TearDownTestSuite() { scratch.reset(); }
    void TearDown() override { stopGame(game); }

    GameProcess game;
};

struct RelocationCase {
    const char* name;
    const char* prefix;    // under the work folder, or absolute when staged
    const char* destdir;   // under the work folder; empty: none
    const char* movedTo;   // the tree moved here (under the work folder) after the install
    const char* linkFrom;  // a symbolic link here (under the work folder) is started instead
};

class RelocationTest : public InstalledTree, public testing::WithParamInterface<RelocationCase> {};

TEST_P(RelocationTest, StartsFromTheRootFolder) {
    const RelocationCase& row = GetParam();
    const bool staged = *row.destdir != '\0';
    const std::string prefix = staged ? row.prefix : workFolder + "/" + row.prefix;
    ASSERT_NO_FATAL_FAILURE(install(prefix, staged ? workFolder + "/" + row.destdir : ""));
    std::string root = staged ? workFolder + "/" + row.destdir + row.prefix : prefix;
    if (*row.movedTo) {
        const std::string moved = workFolder + "/" + row.movedTo;
        ASSERT_EQ(rename(root.c_str(), moved.c_str()), 0);
        root = moved;
    }
    EXPECT_EQ(pathsEndingIn(root + "/share/quendra-burger/textures", ".ppm").size(), 47u);
    const char* installed[] = {"/bin/quendra-burger", "/libexec/quendra-burger/quendra-burger",
                               "/share/man/man6/quendra-burger.6.gz", "/share/doc/quendra-burger/copyright",
                               "/share/applications/org.quendra.BurgerSimulator.desktop",
                               "/share/metainfo/org.quendra.BurgerSimulator.metainfo.xml",
                               "/share/icons/hicolor/48x48/apps/quendra-burger.png",
                               "/share/icons/hicolor/256x256/apps/quendra-burger.png"};
    for (const char* file : installed)
        EXPECT_TRUE(exists(root + file)) << root + file;

    std::string command = root + "/bin/quendra-burger";
    if (*row.linkFrom) {
        const std::string link = workFolder + "/" + row.linkFrom;
        ASSERT_EQ(runProgram({"mkdir", "-p", link.substr(0, link.rfind('/'))}).status, 0);
        // A relative link, as packagers make them: the launcher must follow it, not trust $0.
        ASSERT_EQ(symlink(("../../" + std::string(row.prefix) + "/bin/quendra-burger").c_str(), link.c_str()), 0);
        command = link;
    }
    const std::string errors = workFolder + "/" + row.name + ".stderr";
    ASSERT_TRUE(startProgram(game, {{command}, "/", {}, errors})) << "no window from " << command;
    expectStartUpLines(game);
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    EXPECT_EQ(readFile(errors), "") << "every image should have been read from the installed folder";
}

INSTANTIATE_TEST_SUITE_P(Trees, RelocationTest, testing::Values(
    RelocationCase{"HomePrefix", "home/player/.local", "", "", ""},
    RelocationCase{"PrefixWithASpace", "opt/quendra burger", "", "", ""},
    RelocationCase{"DestdirStaging", "/usr/local", "stage", "", ""},
    RelocationCase{"MovedAfterInstall", "before", "", "after", ""},
    RelocationCase{"StartedThroughALink", "linked", "", "", "elsewhere/bin/burgers"}),
    [](const testing::TestParamInfo<RelocationCase>& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    const char* removed;   // under the prefix
    const char* problem;   // the start of the line
    const char* lookedAt;  // under the prefix: the folder or file named
};

class BrokenTreeTest : public InstalledTree, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTreeTest, SaysWhereItLookedAndFails) {
    const BrokenCase& row = GetParam();
    const std::string prefix = workFolder + "/broken-" + row.name;
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    ASSERT_EQ(runProgram({"rm", "-rf", prefix + "/" + row.removed}).status, 0);
    const ProgramRun run = runProgram({prefix + "/bin/quendra-burger"}, "/");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, std::string("quendra-burger: ") + row.problem + canonical(prefix) + "/" + row.lookedAt + "\n");
}

INSTANTIATE_TEST_SUITE_P(Missing, BrokenTreeTest, testing::Values(
    BrokenCase{"OneImage", "share/quendra-burger/textures/mayo.ppm",
               "the game's images are missing: looked for mayo.ppm in ", "share/quendra-burger/textures"},
    BrokenCase{"TheImageFolder", "share/quendra-burger",
               "the game's images are missing: looked for text-0.ppm in ", "share/quendra-burger/textures"},  // texture 0
    BrokenCase{"TheProgram", "libexec/quendra-burger/quendra-burger",
               "the game's program is missing: looked for ", "libexec/quendra-burger/quendra-burger"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// --help and --version are answered from a tree whose images are gone: they need none.
TEST_F(InstalledTree, InfoOptionsNeedNoImages) {
    const std::string prefix = workFolder + "/without-images";
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    ASSERT_EQ(runProgram({"rm", "-rf", prefix + "/share/quendra-burger"}).status, 0);
    for (const char* option : {"--version", "--help"}) {
        const ProgramRun run = runProgram({prefix + "/bin/quendra-burger", option}, "/", {"DISPLAY"});
        EXPECT_EQ(run.status, 0) << option << ": " << run.errors;
        EXPECT_EQ(run.output.rfind(std::string(option) == "--help" ? "Usage: quendra-burger " : "quendra-burger ", 0),
                  0u) << run.output;
    }
}

// tools/play.sh as it lies in a source tree of its own, whose build/ is this build: a cmake that
// does nothing comes first on the PATH, so what is tried is how the script starts the game that
// this build holds, not the build it asks for. Returns the command; sets the environment.
std::vector<std::string> playScriptTree(const std::string& tree, std::vector<std::string>& environment) {
    const std::string stubs = tree + "/stub-bin";
    EXPECT_EQ(runProgram({"mkdir", "-p", tree + "/tools", stubs}).status, 0);
    EXPECT_EQ(runProgram({"cp", std::string(QUENDRA_SOURCE_DIR) + "/tools/play.sh", tree + "/tools/"}).status, 0);
    EXPECT_EQ(symlink(QUENDRA_BUILD_DIR, (tree + "/build").c_str()), 0);
    EXPECT_TRUE(writeFile(stubs + "/cmake", "#!/bin/sh\nexit 0\n"));
    EXPECT_EQ(chmod((stubs + "/cmake").c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    environment = {"PATH=" + stubs + ":" + (path ? path : "/usr/bin:/bin")};
    return {"bash", tree + "/tools/play.sh"};
}

// The installed command, or tools/play.sh: each starts the game where it was itself started and
// names the image folder to it, so a recording named relatively lies in the caller's folder and
// replays from there, in both forms of the option, with every image read.
struct LauncherCase {
    const char* name;
    bool installed;  // else tools/play.sh
};

class CallersFolderTest : public InstalledTree, public testing::WithParamInterface<LauncherCase> {};

TEST_P(CallersFolderTest, ARecordingIsNamedFromTheCallersFolder) {
    const LauncherCase& row = GetParam();
    const std::string base = workFolder + "/" + row.name;
    std::vector<std::string> launcher, environment;
    if (row.installed) {
        ASSERT_NO_FATAL_FAILURE(install(base));
        launcher = {base + "/bin/quendra-burger"};
    } else {
        launcher = playScriptTree(base, environment);
    }
    const std::string caller = workFolder + "/caller-" + row.name;
    ASSERT_EQ(mkdir(caller.c_str(), 0755), 0);
    std::vector<std::string> record = launcher;
    record.insert(record.end(), {"--record", "session.rec"});
    const std::string errors = caller + ".stderr";
    ASSERT_TRUE(startProgram(game, {record, caller, environment, errors}));
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    EXPECT_EQ(readFile(errors), "") << "every image should have been read from the image folder";
    const std::string recording = readFile(caller + "/session.rec");
    EXPECT_EQ(recording.rfind("quendra-burger-recording 2\n", 0), 0u) << recording.substr(0, 80);
    for (const char* option : {"--replay", "--replay="}) {
        SCOPED_TRACE(option);
        std::vector<std::string> replay = launcher;
        if (std::string(option).back() == '=')
            replay.push_back(std::string(option) + "session.rec");
        else
            replay.insert(replay.end(), {option, "session.rec"});
        replay.insert(replay.end(), {"--replay-speed", "max"});
        const ProgramRun run = runProgram(replay, caller, environment);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, "Started\ntext-0.ppm Works\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Launchers, CallersFolderTest, testing::Values(
    LauncherCase{"InstalledCommand", true},
    LauncherCase{"PlayScript", false}),
    [](const testing::TestParamInfo<LauncherCase>& info) { return std::string(info.param.name); });

}  // namespace
