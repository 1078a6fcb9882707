// The .deb as a player gets it: dpkg -i on this machine, the installed quendra-burger started
// from another folder, a game begun with "o" and quit with Escape, then dpkg -r, after which no
// file of the package may be left. It changes the machine, so it runs only as root with dpkg,
// one run at a time, and never over a quendra-burger that was installed before it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/console_lines.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/program_run.h"

namespace {

const int skipped = 77;  // CTest's SKIP_RETURN_CODE for this test

std::string debFile() {
    const std::vector<std::string> found = pathsEndingIn(QUENDRA_DEB_DIR, ".deb");
    return found.empty() ? std::string() : found.back();
}

bool packageInstalled() {
    const ProgramRun run = runProgram({"dpkg-query", "-W", "-f=${db:Status-Abbrev}", "quendra-burger"});
    return run.status == 0 && run.output.rfind("ii", 0) == 0;
}

// Paths of the package's files and folders as dpkg-deb lists them, without the leading ".".
std::vector<std::string> packagePaths(const std::string& deb) {
    std::vector<std::string> paths;
    const ProgramRun run = runProgram(shellCommand("dpkg-deb --fsys-tarfile '" + deb + "' | tar -t"));
    if (run.status != 0)
        return paths;
    std::istringstream listing(run.output);
    std::string line;
    while (std::getline(listing, line))
        if (line.size() > 2 && line.compare(0, 2, "./") == 0) {
            line.erase(0, 1);
            if (line.size() > 1 && line.back() == '/')
                line.pop_back();
            paths.push_back(line);
        }
    return paths;
}

class DebianPackageTest : public testing::Test {
protected:
    void TearDown() override {
        stopGame(game);
        if (installedHere && packageInstalled())
            runProgram({"dpkg", "-r", "quendra-burger"});
    }

    GameProcess game;
    ScratchFolder playerFolder{"quendra-player"};  // the folder the game is started from
    bool installedHere = false;
};

TEST_F(DebianPackageTest, InstallPlayAndRemoveLeavesNothing) {
    const std::string deb = debFile();
    ASSERT_FALSE(deb.empty()) << "no .deb in " << QUENDRA_DEB_DIR << " (made by the test package_deb_build)";
    const std::vector<std::string> paths = packagePaths(deb);
    ASSERT_GT(paths.size(), 50u);
    std::vector<std::string> newPaths;  // what did not exist before the install
    for (const std::string& path : paths)
        if (!exists(path))
            newPaths.push_back(path);

    const ProgramRun installRun = runProgram({"dpkg", "-i", deb});
    installedHere = true;
    ASSERT_EQ(installRun.status, 0) << installRun.output << installRun.errors;
    ASSERT_TRUE(packageInstalled());
    for (const std::string& path : paths)
        EXPECT_TRUE(exists(path)) << "installed: " << path;

    ASSERT_TRUE(playerFolder.made());
    const std::string errors = playerFolder.file("stderr");
    // By name, as the desktop entry's Exec does, with the games folder on the PATH as Debian sets it.
    ASSERT_TRUE(startProgram(game, {{"quendra-burger"}, playerFolder.path(), {"PATH=/usr/local/bin:/usr/bin:/bin:/usr/games"}, errors}))
        << "the installed game's window did not appear";
    expectStartUpLines(game);
    std::string line;
    ASSERT_TRUE(sendKey(game, "o"));
    ASSERT_TRUE(nextLine(game, line));
    EXPECT_TRUE(std::regex_match(line, std::regex("Burger order at [1-9][0-9]* has 1 items"))) << line;
    ASSERT_TRUE(nextLine(game, line));
    EXPECT_EQ(line, "Burger 0");
    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0);
    EXPECT_EQ(readFile(errors), "") << "every image should have been read from /usr/share";

    const ProgramRun removeRun = runProgram({"dpkg", "-r", "quendra-burger"});
    EXPECT_EQ(removeRun.status, 0) << removeRun.output << removeRun.errors;
    EXPECT_FALSE(packageInstalled());
    for (const std::string& path : newPaths)
        EXPECT_FALSE(exists(path)) << "left behind: " << path;
    for (const std::string& path : paths) {
        struct stat info;
        if (lstat(path.c_str(), &info) == 0) {
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << "a file of the package left behind: " << path;
        }
    }
}

// Waits for the machine-wide lock of this test, so two builds never install at once.
bool takeLock() {
    const int fd = open("/tmp/quendra-burger-package-test.lock", O_RDWR | O_CREAT, 0644);
    if (fd < 0)
        return false;
    for (int waited = 0; waited < 600; ++waited) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;  // held until the process ends
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (geteuid() != 0) {
        std::printf("package_debian_test: skipped: dpkg -i and dpkg -r need root\n");
        return skipped;
    }
    if (runProgram({"dpkg", "--version"}).status != 0) {
        std::printf("package_debian_test: skipped: dpkg is missing (not a Debian system)\n");
        return skipped;
    }
    if (!takeLock()) {
        std::printf("package_debian_test: another run held the lock for ten minutes\n");
        return 1;
    }
    if (packageInstalled()) {
        std::printf("package_debian_test: skipped: quendra-burger is installed on this machine; "
                    "the test would replace and remove it (dpkg -r quendra-burger, then run it again)\n");
        return skipped;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
