// What desktops, packagers and Debian's tools read: the desktop entry and AppStream data through
// their validators, the manual page through groff and man, the icons through netpbm, and the
// .deb through dpkg-deb and lintian.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/image.h"
#include "support/program_run.h"

namespace {

// The build passes these in as macros. They stand above the ValidatorTest table because it builds
// its commands from them, and objects at namespace scope in one file are initialised from top to
// bottom. The paths need to be absolute, since the tools run from the root folder.
const std::string source = QUENDRA_SOURCE_DIR;
const std::string out = QUENDRA_PACKAGING_OUT;
const std::string appId = QUENDRA_APP_ID;

// A plain substring search, so callers add the newlines or spaces around a part when it has to
// match a whole line or a whole path.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a tool, failing the test with the Debian package to install when it is missing.
ProgramRun runTool(const std::vector<std::string>& command, const char* package,
                   const std::vector<std::string>& environment = {}) {
    const ProgramRun run = runProgram(command, "/", environment);
    // Status 127 is the shell's convention for a command that was not found. The check is not
    // fatal: the caller still gets the run and makes its own checks on it.
    EXPECT_NE(run.status, 127) << command[0] << " is missing: install the Debian package " << package;
    return run;
}

// [SECTION] Validators

struct ValidatorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    std::vector<std::string> command;
    // Used only in the message that runTool gives for a missing tool.
    const char* package;
    bool silent;  // nothing at all on either stream
};

class ValidatorTest : public testing::TestWithParam<ValidatorCase> {};

TEST_P(ValidatorTest, Passes) {
    const ValidatorCase& row = GetParam();
    const ProgramRun run = runTool(row.command, row.package);
    // Printed on success too, so remarks that do not fail the test can still be read in its log.
    std::cout << row.command[0] << " said:\n" << run.output << run.errors;
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    if (row.silent) {
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "");
    }
    // The newline put in front lets a tag on the very first line match as well: "W: x" becomes
    // "\nW: x". This matters for the row that is not silent, where a warning might leave the exit
    // status at 0.
    for (const char* tag : {"\nE: ", "\nW: "})
        EXPECT_FALSE(contains("\n" + run.output + run.errors, tag)) << run.output << run.errors;
}

// --no-net keeps AppStream's validation from depending on a network connection. With groff, -z
// suppresses the formatted page and -ww turns on all warnings, so a silent row means that the page
// gave no warning.
INSTANTIATE_TEST_SUITE_P(Tools, ValidatorTest, testing::Values(
    ValidatorCase{"DesktopEntry", {"desktop-file-validate", source + "/packaging/" + appId + ".desktop"},
                  "desktop-file-utils", true},
    ValidatorCase{"AppStream", {"appstreamcli", "validate", "--no-net", out + "/" + appId + ".metainfo.xml"},
                  "appstream", false},
    ValidatorCase{"GroffWarnings", {"groff", "-man", "-ww", "-z", out + "/quendra-burger.6"}, "groff-base", true}),
    [](const testing::TestParamInfo<ValidatorCase>& info) { return std::string(info.param.name); });

TEST(DesktopData, EntryAndMetainfoSayWhatMenusAndStoresShow) {
    const std::string entry = readFile(source + "/packaging/" + appId + ".desktop");
    // The newlines on both sides demand the whole line: "\nExec=quendra-burger\n" matches neither
    // a TryExec line nor an Exec line with arguments.
    for (const char* line : {"\nCategories=Game;ArcadeGame;\n", "\nExec=quendra-burger\n", "\nIcon=quendra-burger\n",
                             "\nType=Application\n", "\nTerminal=false\n"})
        EXPECT_TRUE(contains(entry, line)) << "the desktop entry lacks " << line;
    const std::string metainfo = readFile(out + "/" + appId + ".metainfo.xml");
    // The id is spelled out here while the file names come from appId, so a change of
    // QUENDRA_APP_ID needs these strings changed too.
    for (const char* part : {"<id>org.quendra.BurgerSimulator</id>", "<description>", "<screenshot type=\"default\">",
                             "/docs/screenshot.png</image>", "<content_rating type=\"oars-1.1\"",
                             "<launchable type=\"desktop-id\">org.quendra.BurgerSimulator.desktop</launchable>",
                             "<project_license>MIT</project_license>"})
        EXPECT_TRUE(contains(metainfo, part)) << "the AppStream data lacks " << part;
    EXPECT_EQ(access((source + "/docs/screenshot.png").c_str(), R_OK), 0) << "the screenshot it names";
}

TEST(ManualPage, ManShowsEverySection) {
    // The fixed width makes the line breaks the same on every machine, and cat as the pager keeps
    // man from waiting for a key.
    const ProgramRun run = runTool({"man", "-l", out + "/quendra-burger.6"}, "man-db", {"MANWIDTH=80", "MANPAGER=cat"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    for (const char* heading : {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nOPTIONS\n", "\nKEYS\n",
                                "\nMOUSE\n", "\nFILES\n", "\nEXIT STATUS\n"})
        EXPECT_TRUE(contains(run.output, heading)) << "no section " << heading << " in\n" << run.output;
    // Each phrase must lie on one line of the page at 80 columns. Rewording the text before it can
    // move a line break into the phrase and fail this check.
    for (const char* mention : {"quendra-burger --help", "Escape", "right drag", "share/quendra-burger/textures/",
                                "The 47 images of the game"})
        EXPECT_TRUE(contains(run.output, mention)) << mention;
}

// Every status the game's code ends with, read off its exit calls, is a tag of EXIT STATUS, and so
// is 128 plus each ending signal it catches, named there too.
TEST(ManualPage, ExitStatusListsEveryStatusTheCodeEndsWith) {
    const ProgramRun run = runTool({"man", "-l", out + "/quendra-burger.6"}, "man-db", {"MANWIDTH=80", "MANPAGER=cat"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The section is cut out between two headings, so SEE ALSO has to come after EXIT STATUS in
    // the page. A section put between them would be searched for tags as well.
    const std::size_t start = run.output.find("\nEXIT STATUS\n"), end = run.output.find("\nSEE ALSO\n");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string section = run.output.substr(start, end - start);
    // The tags: the words that start an indented line, before the text that explains them.
    std::set<std::string> tags;
    // A tag is a number, or several with commas, exactly seven spaces in, followed by two spaces
    // or the line's end. The deeper explanatory text does not match, nor does prose such as "2
    // files", where one space follows the number.
    const std::regex tagLine("\n {7}([0-9][0-9, ]*[0-9]|[0-9])( {2,}|\n)");
    for (std::sregex_iterator match(section.begin(), section.end(), tagLine), none; match != none; ++match) {
        std::istringstream words((*match)[1].str());
        // "129, 130, 143" splits into "129", " 130" and " 143"; the space left by the comma is
        // trimmed so that the words equal the keys of statuses.
        for (std::string word; std::getline(words, word, ',');)
            tags.insert(word.substr(word.find_first_not_of(' ')));
    }

    std::map<std::string, std::string> statuses;  // status, where the code ends with it
    // Matches exit(1), std::exit(1) and _exit(1), but only with a literal number in the brackets.
    // The second pattern captures the signal's name from each catchEndingSignal call.
    const std::regex exitCall("\\b_?exit\\(([0-9]+)\\)"), caught("catchEndingSignal\\((SIG[A-Z]+)\\)");
    // A signal newly caught by the game needs a row here. With Linux's numbers the statuses are
    // 128 + 1 = 129 for SIGHUP, 130 for SIGINT and 143 for SIGTERM.
    const std::map<std::string, int> signalNumbers = {{"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};
    // Only files directly in these folders are read, not those in subfolders, so a new source
    // folder has to be added to this list.
    for (const char* folder : {"app", "game", "input", "render", "assets"}) {
        DIR* dir = opendir((source + "/" + folder).c_str());
        ASSERT_NE(dir, nullptr) << folder;
        while (dirent* entry = readdir(dir)) {
            const std::string name = std::string(folder) + "/" + entry->d_name;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".cpp") != 0)
                continue;
            const std::string code = readFile(source + "/" + name);
            // A status found in several files keeps the last one read, which is enough to point
            // the failure message at a place in the code.
            for (std::sregex_iterator m(code.begin(), code.end(), exitCall), none; m != none; ++m)
                statuses[(*m)[1].str()] = name;
            for (std::sregex_iterator m(code.begin(), code.end(), caught), none; m != none; ++m) {
                // Has to come before the at() below, which would throw for a signal that is not in
                // the map.
                ASSERT_EQ(signalNumbers.count((*m)[1].str()), 1u) << "a signal this test does not know: " << (*m)[1];
                statuses[std::to_string(128 + signalNumbers.at((*m)[1].str()))] = name + ", " + (*m)[1].str();
                EXPECT_TRUE(contains(section, (*m)[1].str())) << (*m)[1] << " is not named in\n" << section;
            }
        }
        closedir(dir);
    }
    // Guards the loop below, which would pass without checking anything if the patterns stopped
    // matching and the map stayed empty.
    EXPECT_GE(statuses.size(), 6u) << "the exit calls were not found";
    // The comparison goes one way: the page may list a status that this search did not find, but
    // not the reverse.
    for (const auto& status : statuses)
        EXPECT_EQ(tags.count(status.first), 1u) << "status " << status.first << " (" << status.second
                                                << ") is not listed in\n" << section;
}

// [SECTION] Icons

Image readPicture(const std::string& command, const std::string& path) {
    // A shell is needed for the redirection, and the quotes keep a path with spaces in one piece.
    EXPECT_EQ(runProgram(shellCommand(command + " > '" + path + "'")).status, 0)
        << command << " failed (netpbm is needed)";
    return readPpmImage(path);
}

// The parameter is the edge length of the square icon in pixels.
class IconTest : public testing::TestWithParam<int> {};

// Each size decodes to its size, corners transparent and the body opaque, and looks like the
// top-bun tile scaled by netpbm's own pamscale.
TEST_P(IconTest, IsTheBunTileAtItsSize) {
    const int size = GetParam();
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::string icon = out + "/icons/" + sizeName + "/apps/quendra-burger.png";
    const ScratchFolder scratch("quendra-icon");
    ASSERT_TRUE(scratch.made());
    const Image colour = readPicture("pngtopnm '" + icon + "'", scratch.file("colour.ppm"));
    // pngtopnm leaves transparency out of the colour picture, so a second run writes the alpha
    // channel as a grey picture with one sample per pixel.
    const Image alpha = readPicture("pngtopnm -alpha '" + icon + "'", scratch.file("alpha.pgm"));
    const Image scaled = readPicture("pamscale -xsize " + std::to_string(size) + " -ysize " + std::to_string(size) +
                                       " '" + QUENDRA_TEXTURE_DIR + "/bun.ppm'", scratch.file("scaled.ppm"));
    // These checks are fatal because the indexing below relies on them: pixel i has its alpha at i
    // and its colours at i * 3 to i * 3 + 2 in both colour pictures.
    ASSERT_EQ(colour.width, size);
    ASSERT_EQ(colour.height, size);
    ASSERT_EQ(colour.channels, 3);
    ASSERT_EQ(alpha.samples.size(), std::size_t(size) * size);
    ASSERT_EQ(scaled.samples.size(), colour.samples.size());
    const int centre = size / 2;
    EXPECT_EQ(alpha.samples[0], 0) << "top left corner";
    EXPECT_EQ(alpha.samples[std::size_t(size) * size - 1], 0) << "bottom right corner";
    // Samples run row by row. At size 48 the centre is 24, so this is sample 24 * 48 + 24 = 1176,
    // and the middle of the top edge is sample 24.
    EXPECT_EQ(alpha.samples[std::size_t(centre) * size + centre], 255) << "centre";
    EXPECT_EQ(alpha.samples[centre], 255) << "middle of the top edge";
    double difference = 0;
    int opaque = 0;
    for (std::size_t i = 0; i < alpha.samples.size(); ++i) {
        // Colour is compared only where the icon is fully opaque, which leaves out the cut corners
        // and any partly transparent pixels along them.
        if (alpha.samples[i] != 255)
            continue;
        ++opaque;
        for (int c = 0; c < 3; ++c)
            difference += std::abs(int(colour.samples[i * 3 + c]) - int(scaled.samples[i * 3 + c]));
    }
    // At size 48 the bound is 2304 * 95 / 100 = 2188, so at least 2189 of the 2304 pixels must be
    // opaque. It also keeps the mean below from resting on a few pixels.
    EXPECT_GT(opaque, size * size * 95 / 100);
    // Compressed: stored pixels alone would take four bytes each.
    struct stat info;
    ASSERT_EQ(stat(icon.c_str(), &info), 0);
    // The limit is half of the raw four bytes per pixel: 4608 bytes at size 48 and 131072 at size
    // 256.
    EXPECT_LT(info.st_size, size * size * 4 / 2) << icon << " holds " << info.st_size << " bytes";
    // Each opaque pixel added three differences, so this is the mean per colour sample on the
    // scale of 0 to 255.
    const double meanDifference = difference / (3.0 * opaque);
    std::cout << sizeName << ": mean difference from pamscale " << meanDifference << " of 255\n";
    EXPECT_LT(meanDifference, QUENDRA_ICON_TOLERANCE);
}

// The list of files in FilesLieWhereDebianKeepsThem names the same four sizes; a new size belongs
// in both places.
INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconTest, testing::Values(48, 64, 128, 256),
    [](const testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

// [SECTION] The Debian package

std::string debFile() {
    const std::vector<std::string> found = pathsEndingIn(QUENDRA_DEB_DIR, ".deb");
    // An older package left in the folder fails here, since the tests could otherwise examine the
    // wrong one. With none found the result is empty, which each caller checks before it goes on.
    EXPECT_EQ(found.size(), 1u) << "one .deb in " << QUENDRA_DEB_DIR << " (made by the test package_deb_build)";
    return found.empty() ? std::string() : found[0];
}

// Asked for a single field, dpkg-deb prints its value without the name and ends it with a newline,
// which is why the expected values end in one.
std::string debField(const std::string& deb, const char* field) {
    const ProgramRun run = runTool({"dpkg-deb", "-f", deb, field}, "dpkg");
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output;
}

TEST(DebianPackage, FieldsNameMaintainerSectionAndScannedDependencies) {
    const std::string deb = debFile();
    ASSERT_FALSE(deb.empty());
    EXPECT_EQ(debField(deb, "Package"), "quendra-burger\n");
    // The "-1" is the Debian revision that follows the program's own version.
    EXPECT_EQ(debField(deb, "Version"), std::string(QUENDRA_VERSION) + "-1\n");
    EXPECT_EQ(debField(deb, "Section"), "games\n");
    const std::string maintainer = debField(deb, "Maintainer");
    EXPECT_TRUE(contains(maintainer, " <") && contains(maintainer, "@") && contains(maintainer, ">\n")) << maintainer;
    const std::string description = debField(deb, "Description");
    EXPECT_GT(description.find("\n "), 0u) << "a synopsis and an extended description: " << description;
    // Found by dpkg-shlibdeps from the program's libraries, versions and all.
    const std::string depends = debField(deb, "Depends");
    // The names without a version are only beginnings, so a package name that goes on with a
    // number still matches. The two with "(>= " must carry a lowest version as well.
    for (const char* library : {"libc6 (>= ", "libglut", "libglu1", "libx11-6", "libstdc++6 (>= "})
        EXPECT_TRUE(contains(depends, library)) << depends;
    // Only a video export needs it.
    EXPECT_EQ(debField(deb, "Suggests"), "ffmpeg\n");
}

TEST(DebianPackage, FilesLieWhereDebianKeepsThem) {
    const std::string deb = debFile();
    ASSERT_FALSE(deb.empty());
    const ProgramRun run = runTool({"dpkg-deb", "-c", deb}, "dpkg");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The listing is like that of tar -tv, with the path last on the line. The space before and
    // the newline after an entry demand the complete path, and rule out a symbolic link, which
    // would be followed by its target.
    for (const char* entry : {"-rwxr-xr-x root/root", " ./usr/games/quendra-burger\n",
                              " ./usr/libexec/quendra-burger/quendra-burger\n",
                              " ./usr/share/man/man6/quendra-burger.6.gz\n",
                              " ./usr/share/doc/quendra-burger/copyright\n",
                              " ./usr/share/doc/quendra-burger/changelog.Debian.gz\n",
                              " ./usr/share/applications/org.quendra.BurgerSimulator.desktop\n",
                              " ./usr/share/metainfo/org.quendra.BurgerSimulator.metainfo.xml\n",
                              " ./usr/share/icons/hicolor/48x48/apps/quendra-burger.png\n",
                              " ./usr/share/icons/hicolor/64x64/apps/quendra-burger.png\n",
                              " ./usr/share/icons/hicolor/128x128/apps/quendra-burger.png\n",
                              " ./usr/share/icons/hicolor/256x256/apps/quendra-burger.png\n",
                              " ./usr/share/quendra-burger/textures/text-0.ppm\n"})
        EXPECT_TRUE(contains(run.output, entry)) << entry << " not in\n" << run.output;
    EXPECT_FALSE(contains(run.output, " ./usr/bin/")) << "a game's command belongs in /usr/games";
    std::istringstream lines(run.output);
    std::string line;
    int images = 0;
    while (std::getline(lines, line)) {
        // This holds for folders as well, so even an entry for "./" alone would fail.
        EXPECT_TRUE(contains(line, " ./usr/")) << "outside /usr: " << line;
        // The condition adds 1 or 0. The total of 47 is also stated in the manual page, where
        // ManShowsEverySection looks for it, so a new image changes both.
        images += contains(line, " ./usr/share/quendra-burger/textures/") && contains(line, ".ppm");
    }
    EXPECT_EQ(images, 47);
}

TEST(DebianPackage, CopyrightIsMachineReadableAndNamesTheFontLicence) {
    const std::string deb = debFile();
    ASSERT_FALSE(deb.empty());
    // tar's -O writes the one file to standard output, so nothing is unpacked onto the disk.
    const ProgramRun unpacked = runProgram(
        shellCommand("dpkg-deb --fsys-tarfile '" + deb + "' | tar -xO ./usr/share/doc/quendra-burger/copyright"));
    ASSERT_EQ(unpacked.status, 0);
    const std::string& copyright = unpacked.output;
    EXPECT_EQ(copyright, readFile(source + "/packaging/copyright"));
    // rfind from position 0 can match only at the very start, so the Format line must be the first
    // line.
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    for (const char* part : {"\nFiles: *\n", "\nLicense: MIT\n", "\nFiles: */textures/text-*.ppm\n",
                             "\nLicense: bitstream-vera\n", "DejaVu Sans Bold", "Bitstream"})
        EXPECT_TRUE(contains(copyright, part)) << part;
    // The MIT stanza is the LICENSE file, indented as the format wants.
    std::istringstream license(readFile(source + "/LICENSE"));
    std::string line, indented;
    std::getline(license, line);  // the title line "MIT License"
    std::getline(license, line);  // and the blank line after it
    // A line of text gets one leading space and an empty line becomes " .", because a really empty
    // line would end the stanza.
    while (std::getline(license, line))
        indented += line.empty() ? " .\n" : " " + line + "\n";
    // The text is searched for as one block right after its heading, so LICENSE and the stanza
    // must agree in their line breaks too, not only in their words.
    EXPECT_TRUE(contains(copyright, "\nLicense: MIT\n" + indented)) << "the MIT stanza differs from LICENSE";
}

TEST(DebianPackage, LintianFindsNoError) {
    const std::string deb = debFile();
    ASSERT_FALSE(deb.empty());
    // Only errors make lintian's status fail here; warnings are printed for the log. Without the
    // display limit, a tag that occurs many times is listed in full.
    const ProgramRun run = runTool({"lintian", "--fail-on", "error", "--no-tag-display-limit", deb}, "lintian");
    std::cout << "lintian said:\n" << run.output;
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_FALSE(contains("\n" + run.output, "\nE: ")) << run.output;
}

}  // namespace
