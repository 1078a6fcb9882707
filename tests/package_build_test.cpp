// Builds of the game alone as a packager makes them, each in a scratch folder of its own: built
// as tools/play.sh builds it and then installed, packed twice from two folders at two times into
// the same bytes, hardened as Debian's flags harden, and with the packager's own flags winning.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"
#include "support/program_run.h"

namespace {

// Configures, builds, installs and packs the game with the real cmake and cpack, then judges the
// results with tools such as dpkg-deb, tar and readelf. The suite's set-up makes two default
// builds in one scratch folder, and the tests install from them or go on through pack and unpack
// to compare bytes, times and hardening. Tests of other flags or build types configure a further
// build for themselves. Since the builds are shared, a test that changes one must leave it fit for
// the others.
const std::string source = QUENDRA_SOURCE_DIR;
// Set by SetUpTestSuite before the first build; the paths of builds, installs and packages all
// start from it.
std::string work;  // the scratch folder of the whole suite

// Makes one word of a path for the shell commands below. The text must not hold a single quote
// itself, which would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Where each build lies and how it was configured.
struct ScratchBuild {
    const char* name;
    std::vector<std::string> options;      // cmake -D...
    std::vector<std::string> environment;  // the packager's CXXFLAGS, LDFLAGS
};

const ScratchBuild plain = {"plain", {}, {}};
// Four folders deep, so its paths differ from plain's in length as well as in name: a build folder
// written into a packaged file would change that file's bytes.
const ScratchBuild elsewhere = {"elsewhere/at/another/depth", {}, {}};
// Every hardening flag turned off again by the packager's own.
const ScratchBuild packagers = {"packagers", {},
    {"CXXFLAGS=-fno-stack-protector -U_FORTIFY_SOURCE", "LDFLAGS=-Wl,-z,norelro -Wl,-z,lazy -no-pie"}};

std::string buildDir(const ScratchBuild& build) { return work + "/" + build.name + "/build"; }

// Configures the game alone (no tests) and builds it as tools/play.sh does: the game's target only.
void configureAndBuild(const ScratchBuild& build, bool compile = true) {
    std::vector<std::string> configure = {QUENDRA_CMAKE, "-S", source, "-B", buildDir(build),
                                          "-DBUILD_TESTING=OFF", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"};
    configure.insert(configure.end(), build.options.begin(), build.options.end());
    // The bare names stand for variables the build must not take over from whoever runs the tests.
    // The build's own settings follow them, so that the values packagers gives for CXXFLAGS and
    // LDFLAGS hold.
    std::vector<std::string> environment = {"CXXFLAGS", "LDFLAGS", "CPPFLAGS", "SOURCE_DATE_EPOCH"};
    environment.insert(environment.end(), build.environment.begin(), build.environment.end());
    const ProgramRun configured = runProgram(configure, "/", environment);
    // A failed ASSERT leaves only this function, not its caller. That is why callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE: without it they would go on with a build that is not there.
    ASSERT_EQ(configured.status, 0) << configured.output << configured.errors;
    if (!compile)
        return;
    const ProgramRun built =
        runProgram({QUENDRA_CMAKE, "--build", buildDir(build), "-j", "4", "--target", "quendra-burger"}, "/");
    ASSERT_EQ(built.status, 0) << built.output << built.errors;
}

// cpack -G DEB into a fresh folder; the path of the one .deb, or empty.
std::string pack(const ScratchBuild& build, const std::string& into, const std::vector<std::string>& environment) {
    const ProgramRun run = runProgram({QUENDRA_CPACK, "-G", "DEB", "--config", buildDir(build) + "/CPackConfig.cmake",
                                       "-B", into}, "/", environment);
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    std::string found;
    // The pattern stays outside the quotes, or the shell would not expand it. In a folder that
    // already held another package ls would print two lines, which make no usable path, so each
    // call of pack names a folder of its own.
    EXPECT_TRUE(runCommand("ls " + quoted(into) + "/*.deb", found)) << "no .deb in " << into;
    if (!found.empty() && found.back() == '\n')
        found.pop_back();
    return found;
}

// Joined by &&, so one missing tool is enough for false, and the tests that need a package are
// then skipped rather than failed.
bool haveDebianTools() {
    std::string ignored;
    return runCommand("command -v dpkg-deb && command -v dpkg-shlibdeps && command -v readelf", ignored);
}

// The time the package's files should carry: the source tree's last commit, else the changelog's.
long long expectedEpoch() {
    std::string time;
    // git also searches the folders above. Without the look for .git first, sources unpacked
    // inside some other repository would get that repository's commit time.
    if (access((source + "/.git").c_str(), F_OK) == 0 && runCommand("git -C " + quoted(source) +
                                                                     " log -1 --format=%ct", time))
        return std::stoll(time);
    return 1798617600;
}

// Holds what the tests of a suite share. FortifyTest inherits the static set-up, so its suite
// makes both builds again, in a new scratch folder that work then names.
class PackagerBuilds : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch.reset(new ScratchFolder("quendra-package-builds"));
        ASSERT_TRUE(scratch->made());
        work = scratch->path();
        ASSERT_NO_FATAL_FAILURE(configureAndBuild(plain));
        ASSERT_NO_FATAL_FAILURE(configureAndBuild(elsewhere));
        // The second build's files all an hour newer, as if it had been made later.
        std::string ignored;
        // touch reads a number after @ as seconds since the epoch. With -h it sets the time of a
        // symbolic link itself, not of the file it points to.
        const std::string later = "@" + std::to_string(std::time(nullptr) + 3600);
        ASSERT_TRUE(runCommand("find " + quoted(buildDir(elsewhere)) + " -exec touch -h -d " + later + " {} +", ignored));
    }
    static void TearDownTestSuite() { scratch.reset(); }
    static std::unique_ptr<ScratchFolder> scratch;
};

std::unique_ptr<ScratchFolder> PackagerBuilds::scratch;

// [SECTION] Install after a build of the game alone

// Every file below root, relative to it.
std::set<std::string> filesBelow(const std::string& root) {
    std::string listing;
    EXPECT_TRUE(runCommand("cd " + quoted(root) + " && find . -type f -o -type l", listing));
    std::set<std::string> files;
    std::istringstream lines(listing);
    // find puts ./ before each name; without those two characters ./bin/quendra-burger becomes
    // bin/quendra-burger, as the expected names are written.
    for (std::string line; std::getline(lines, line);)
        files.insert(line.substr(2));
    return files;
}

TEST_F(PackagerBuilds, TheGameAloneInstallsAWholeTree) {
    const std::string prefix = work + "/installed";
    const ProgramRun run = runProgram({QUENDRA_CMAKE, "--install", buildDir(plain), "--prefix", prefix}, "/");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;

    std::set<std::string> expected = {"bin/quendra-burger", "libexec/quendra-burger/quendra-burger",
                                      "share/applications/org.quendra.BurgerSimulator.desktop",
                                      "share/metainfo/org.quendra.BurgerSimulator.metainfo.xml",
                                      "share/man/man6/quendra-burger.6.gz", "share/doc/quendra-burger/copyright",
                                      "share/doc/quendra-burger/changelog.Debian.gz"};
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        expected.insert(std::string("share/icons/hicolor/") + size + "/apps/quendra-burger.png");
    std::string images;
    ASSERT_TRUE(runCommand("ls " + quoted(buildDir(plain) + "/textures"), images));
    std::istringstream names(images);
    for (std::string name; std::getline(names, name);)
        expected.insert("share/quendra-burger/textures/" + name);
    // The seven files named above, four icon sizes and 47 textures: 58. The texture names come
    // from the build itself, so one the build failed to make would be missing from both sets; only
    // the fixed count shows it. A texture added to the game changes this number.
    ASSERT_EQ(expected.size(), 7u + 4u + 47u);

    const std::set<std::string> installed = filesBelow(prefix);
    // Checked in both directions, so that the message names each file that is missing and each
    // that is too many.
    for (const std::string& file : expected)
        EXPECT_EQ(installed.count(file), 1u) << "not installed: " << file;
    for (const std::string& file : installed)
        EXPECT_EQ(expected.count(file), 1u) << "installed but not expected: " << file;
}

// Should a piece be missing after all, the install says which and copies nothing.
TEST_F(PackagerBuilds, AnInstallWithAPieceMissingCopiesNothing) {
    const std::string icon = buildDir(plain) + "/packaging/icons/64x64/apps/quendra-burger.png";
    ASSERT_EQ(rename(icon.c_str(), (icon + ".aside").c_str()), 0);
    const std::string prefix = work + "/half";
    const ProgramRun run = runProgram({QUENDRA_CMAKE, "--install", buildDir(plain), "--prefix", prefix}, "/");
    // Put back before the outcome is judged, since the other tests install and pack from this same
    // build.
    ASSERT_EQ(rename((icon + ".aside").c_str(), icon.c_str()), 0);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(contains(run.errors, "Nothing was installed")) << run.errors;
    EXPECT_TRUE(contains(run.errors, "64x64")) << run.errors;
    // The prefix folder itself must not exist, so an install that made empty folders before it
    // stopped fails here too.
    EXPECT_NE(access(prefix.c_str(), F_OK), 0) << "something was copied to " << prefix;
}

// [SECTION] The same package from every build of the same sources

struct Unpacked {
    std::string deb;
    std::string root;         // the files, unpacked
    std::string listing;      // data and control members with their times, in UTC
};

Unpacked unpack(const std::string& deb, const std::string& root) {
    Unpacked unpacked = {deb, root, ""};
    std::string ignored, control;
    EXPECT_TRUE(runCommand("dpkg-deb -x " + quoted(deb) + " " + quoted(root), ignored));
    // The listing is asked for in UTC and in full, to the second, because expectTimes looks in it
    // for the text that utcTime writes.
    EXPECT_TRUE(runCommand("dpkg-deb --fsys-tarfile " + quoted(deb) + " | TZ=UTC tar -tv --full-time",
                           unpacked.listing));
    EXPECT_TRUE(runCommand("dpkg-deb --ctrl-tarfile " + quoted(deb) + " | TZ=UTC tar -tv --full-time", control));
    unpacked.listing += control;
    return unpacked;
}

std::string utcTime(long long epoch) {
    const std::time_t time = static_cast<std::time_t>(epoch);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::gmtime(&time));
    return text;
}

// Every member of the package, files and folders, carries exactly the given time.
void expectTimes(const Unpacked& unpacked, long long epoch) {
    std::istringstream lines(unpacked.listing);
    int members = 0;
    // The blanks on both sides make the time match as a whole field, not as the start of a longer
    // one.
    for (std::string line; std::getline(lines, line); ++members)
        EXPECT_TRUE(contains(line, " " + utcTime(epoch) + " ")) << "not at " << utcTime(epoch) << ": " << line;
    // An empty listing would pass the loop without a single check. The 58 installed files, the
    // folders around them and the control members together come to more than 60.
    EXPECT_GT(members, 60);
}

TEST_F(PackagerBuilds, TwoBuildsAtTwoTimesPackTheSameBytes) {
    if (!haveDebianTools())
        GTEST_SKIP() << "dpkg-deb, dpkg-shlibdeps (dpkg-dev) or readelf (binutils) is missing";
    const Unpacked first = unpack(pack(plain, work + "/deb-plain", {"SOURCE_DATE_EPOCH"}), work + "/files-plain");
    const Unpacked second =
        unpack(pack(elsewhere, work + "/deb-elsewhere", {"SOURCE_DATE_EPOCH"}), work + "/files-elsewhere");
    ASSERT_FALSE(first.deb.empty());
    ASSERT_FALSE(second.deb.empty());
    const std::string firstBytes = readFile(first.deb), secondBytes = readFile(second.deb);
    // Two files that could not be read might compare as equal; a least size rules that out.
    EXPECT_GT(firstBytes.size(), 100000u);

    // The first tree again, its files made newer in between.
    std::string ignored;
    const std::string later = "@" + std::to_string(std::time(nullptr) + 7200);
    ASSERT_TRUE(runCommand("find " + quoted(buildDir(plain)) + " -exec touch -h -d " + later + " {} +", ignored));
    const std::string again = pack(plain, work + "/deb-plain-again", {"SOURCE_DATE_EPOCH"});
    ASSERT_FALSE(again.empty());
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both packages' bytes on a failure.
    EXPECT_TRUE(readFile(again) == firstBytes) << "the same tree packed twice gives different bytes: "
                                              << first.deb << " and " << again;

    if (firstBytes != secondBytes) {
        std::string differences;
        // diff ends with a failure status whenever it finds a difference, which is expected here,
        // so only its text is used.
        runCommand("diff -r " + quoted(first.root) + " " + quoted(second.root) + " 2>&1", differences);
        ADD_FAILURE() << "the two packages differ; their files:\n" << differences << "\ntheir members:\n"
                      << first.listing << "\n" << second.listing;
    }
    expectTimes(first, expectedEpoch());

    // No folder of either build, nor of the sources, in any packaged file.
    for (const std::string& folder : {buildDir(plain), buildDir(elsewhere), source}) {
        std::string found;
        // grep's status is not looked at, because finding nothing, the good case, counts as a
        // failure to grep. With -a it searches programs and pictures as text too, and with -F the
        // folder's name is no pattern.
        runCommand("grep -rlaF " + quoted(folder) + " " + quoted(first.root) + " " + quoted(second.root), found);
        EXPECT_EQ(found, "") << "files that name " << folder;
    }
}

// A packager's SOURCE_DATE_EPOCH is kept.
TEST_F(PackagerBuilds, ThePackagersTimeIsKept) {
    if (!haveDebianTools())
        GTEST_SKIP() << "dpkg-deb, dpkg-shlibdeps (dpkg-dev) or readelf (binutils) is missing";
    const Unpacked given = unpack(pack(plain, work + "/deb-given-time", {"SOURCE_DATE_EPOCH=1700000000"}),
                                  work + "/files-given-time");
    ASSERT_FALSE(given.deb.empty());
    expectTimes(given, 1700000000);
}

// [SECTION] Hardening

std::string readelf(const std::string& options, const std::string& program) {
    std::string output;
    EXPECT_TRUE(runCommand("readelf " + options + " " + quoted(program), output)) << "readelf " << options;
    return output;
}

struct Hardening {
    bool bindNow, relro, pie, stackProtector, fortified;
};

// Works from the headers, the dynamic section and the dynamic symbols, which stripping leaves in
// place, so it reads a packaged program as well as one straight from the build.
Hardening hardeningOf(const std::string& program) {
    const std::string dynamic = readelf("-dW", program), segments = readelf("-lW", program),
                      header = readelf("-hW", program), symbols = readelf("--dyn-syms -W", program);
    Hardening found;
    // Binding at start can be recorded as a BIND_NOW entry or flag, or as NOW among the second set
    // of flags; either will do.
    found.bindNow = contains(dynamic, "BIND_NOW") || contains(dynamic, "Flags: NOW");
    found.relro = contains(segments, "GNU_RELRO");
    // A shared library is of type DYN as well, so the PIE flag in the dynamic section is asked for
    // too.
    found.pie = contains(header, "DYN (Position-Independent Executable") && contains(dynamic, "PIE");
    found.stackProtector = contains(symbols, " __stack_chk_fail@");
    // The stack protector's own __stack_chk_fail does not match _chk@, so it cannot pass for a
    // fortified call.
    found.fortified = contains(symbols, "_chk@GLIBC") && (contains(symbols, " __printf_chk@") ||
                                                          contains(symbols, " __fprintf_chk@"));
    return found;
}

TEST_F(PackagerBuilds, ThePackagedProgramIsHardenedAndStripped) {
    if (!haveDebianTools())
        GTEST_SKIP() << "dpkg-deb, dpkg-shlibdeps (dpkg-dev) or readelf (binutils) is missing";
    const Unpacked unpacked = unpack(pack(plain, work + "/deb-hardened", {"SOURCE_DATE_EPOCH"}), work + "/files-hardened");
    ASSERT_FALSE(unpacked.deb.empty());
    const std::string program = unpacked.root + "/usr/libexec/quendra-burger/quendra-burger";
    const Hardening found = hardeningOf(program);
    EXPECT_TRUE(found.bindNow) << readelf("-dW", program);
    EXPECT_TRUE(found.relro) << readelf("-lW", program);
    EXPECT_TRUE(found.pie) << readelf("-hW", program);
    EXPECT_TRUE(found.stackProtector);
    EXPECT_TRUE(found.fortified) << readelf("--dyn-syms -W", program);
    const std::string sections = readelf("-SW", program);
    // The blanks keep a longer name from matching: .note.gnu.build-id may stay, a plain .note may
    // not.
    for (const char* section : {" .comment ", " .note ", " .symtab ", " .debug_info "})
        EXPECT_FALSE(contains(sections, section)) << section << " is left in the packaged program";

    std::string output;
    runCommand("lintian -I -E --pedantic --tag-display-limit 0 " + quoted(unpacked.deb) + " 2>&1", output);
    std::cout << "lintian said:\n" << output;
    // Silence counts as lintian having nothing to say. Any other text has to name the package,
    // which a shell's complaint about a missing lintian does not.
    EXPECT_TRUE(contains(output, "quendra-burger") || output.find_first_not_of(" \n") == std::string::npos)
        << "lintian did not run (Debian package lintian): " << output;
    EXPECT_FALSE(contains(output, "command not found")) << output;
    for (const char* tag : {"hardening-no-bindnow", "hardening-no-fortify-functions", "hardening-no-relro",
                            "hardening-no-pie", "binary-has-unneeded-section", "unstripped-binary-or-object"})
        EXPECT_FALSE(contains(output, tag)) << output;
}

// The packager's CXXFLAGS and LDFLAGS come after the game's own, so the same flags switched off
// by them are off in the program.
TEST_F(PackagerBuilds, ThePackagersFlagsWin) {
    ASSERT_NO_FATAL_FAILURE(configureAndBuild(packagers));
    // Read straight from the build folder: the flags show in the linked program, and no package
    // has to be made.
    const Hardening found = hardeningOf(buildDir(packagers) + "/quendra-burger");
    EXPECT_FALSE(found.bindNow);
    EXPECT_FALSE(found.relro);
    EXPECT_FALSE(found.pie);
    EXPECT_FALSE(found.stackProtector);
    EXPECT_FALSE(found.fortified);
}

// _FORTIFY_SOURCE in optimised builds only: unoptimised, glibc would only warn about it.
struct FortifyCase {
    const char* buildType;
    bool fortified;
};

class FortifyTest : public PackagerBuilds, public testing::WithParamInterface<FortifyCase> {};

TEST_P(FortifyTest, OnlyInOptimisedBuilds) {
    const FortifyCase& row = GetParam();
    // The build type serves as the folder's name as well, so the Debug build lies in Debug/build
    // below the scratch folder and the four never mix.
    const ScratchBuild build = {row.buildType, {std::string("-DCMAKE_BUILD_TYPE=") + row.buildType}, {}};
    // Configuring is enough: cmake writes compile_commands.json in that step, so nothing is
    // compiled for these cases.
    ASSERT_NO_FATAL_FAILURE(configureAndBuild(build, false));
    const std::string commands = readFile(buildDir(build) + "/compile_commands.json");
    const std::size_t main = commands.find("app/main.cpp");
    ASSERT_NE(main, std::string::npos) << commands.substr(0, 400);
    // The first mention of app/main.cpp lies inside its own compile command, so the nearest
    // "command" key before it belongs to the same entry. The text from there to the line's end is
    // that one command, and other files' flags cannot answer for it.
    const std::size_t start = commands.rfind("\"command\"", main);
    const std::string command = commands.substr(start, commands.find('\n', start) - start);
    EXPECT_TRUE(contains(command, " -fstack-protector-strong ")) << command;
    // Tested for equality, so a Debug build that has the definition fails just as a Release build
    // without it does.
    EXPECT_EQ(contains(command, " -D_FORTIFY_SOURCE=2 "), row.fortified) << command;
}

// The build type becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BuildTypes, FortifyTest, testing::Values(
    FortifyCase{"Release", true}, FortifyCase{"RelWithDebInfo", true}, FortifyCase{"MinSizeRel", true},
    FortifyCase{"Debug", false}),
    [](const testing::TestParamInfo<FortifyCase>& info) { return std::string(info.param.buildType); });

}  // namespace
