// The test support's own routines: whole files, scratch folders, captured output and programs run
// through the shell on the real system, and the hand-worked vector and matrix arithmetic.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "support/captured_output.h"
#include "support/files.h"
#include "support/geometry.h"
#include "support/image.h"
#include "support/program_run.h"
#include "support/row_name.h"
#include "support/row_print.h"

namespace {

// Uses lstat, so a symbolic link to a folder does not count as one, and a missing path gives
// false.
bool isFolder(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// [SECTION] Whole files

struct BytesCase {
    // Tells the rows apart in test names and failure messages.
    const char* what;
    std::string bytes;
};
QUENDRA_PRINT_ROW_BY_WHAT(BytesCase)

std::string manyBytes() {
    // The pattern repeats after 251 bytes, a prime, so a lost or doubled block shows: dropping
    // 4096 bytes shifts what follows by 4096 % 251 = 80 places.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 31 % 251);
    return bytes;
}

// The row with a zero byte passes its length, 7, to std::string; without it the text would end
// after the "a".
const BytesCase bytesCases[] = {
    {"empty", ""},
    {"one_line", "P5\n1 1\n255\n"},
    {"no_final_newline", "quendra"},
    {"zero_and_high_bytes", std::string("a\0b\xff\r\n\x1a", 7)},
    {"larger_than_one_read", manyBytes()},
};

// Holds no state of its own; it exists to hand the rows to the two parameterised tests.
class WholeFile : public testing::TestWithParam<BytesCase> {};

// The folder is a local of the test, so its destructor clears up even when an ASSERT leaves early.
TEST_P(WholeFile, ComesBackByteForByte) {
    const ScratchFolder folder("quendra-files");
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("bytes");
    ASSERT_TRUE(writeFile(path, GetParam().bytes));
    EXPECT_EQ(readFile(path), GetParam().bytes);
}

TEST_P(WholeFile, ReplacesALongerFile) {
    const ScratchFolder folder("quendra-files");
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("bytes");
    // 200008 bytes, longer than any row, so a tail left by a write that did not truncate would
    // show. The largest row is a prefix of this content, so there only the length can differ.
    ASSERT_TRUE(writeFile(path, manyBytes() + "and more"));
    ASSERT_TRUE(writeFile(path, GetParam().bytes));
    EXPECT_EQ(readFile(path), GetParam().bytes);
}

// GoogleTest takes only letters, digits and underscores in these names and refuses duplicates,
// which limits what a new row may be called.
INSTANTIATE_TEST_SUITE_P(Files, WholeFile, testing::ValuesIn(bytesCases), nameOfRow<BytesCase>);

TEST(WholeFile, WhatCannotBeReadOrWrittenSaysSo) {
    const ScratchFolder folder("quendra-files");
    ASSERT_TRUE(folder.made());
    // A missing file reads as empty text, just as an empty file does; a caller that must tell them
    // apart needs exists().
    EXPECT_EQ(readFile(folder.file("missing")), "");
    EXPECT_FALSE(writeFile(folder.file("no-such-folder/file"), "x"));
    // The failed write must not have made the parent folder on its way.
    EXPECT_FALSE(exists(folder.file("no-such-folder")));
    EXPECT_FALSE(writeFile(folder.path(), "x")) << "a folder is no file";
}

// [SECTION] What a folder holds

TEST(FolderEntries, ArePathsWhoseNamesEndInTheSuffixSorted) {
    const ScratchFolder folder("quendra-entries");
    ASSERT_TRUE(folder.made());
    // Near misses are mixed in: "deb" lacks the dot, "a.deb.part" has the suffix in the middle,
    // and ".deb" is the suffix with nothing before it.
    for (const char* name : {"quendra_1.2_amd64.deb", ".deb", "deb", "a.deb.part", "text-0.ppm", "B.deb"})
        ASSERT_TRUE(writeFile(folder.file(name), name));
    // A folder with a fitting name is listed too, since only the name is matched.
    ASSERT_EQ(mkdir(folder.file("folder.deb").c_str(), 0755), 0);
    // The files were made in another order, so this also checks the sorting. The bare ".deb" is
    // not expected.
    EXPECT_EQ(pathsEndingIn(folder.path(), ".deb"),
              (std::vector<std::string>{folder.file("B.deb"), folder.file("folder.deb"), folder.file("quendra_1.2_amd64.deb")}));
    EXPECT_EQ(pathsEndingIn(folder.path(), ".ppm"), std::vector<std::string>{folder.file("text-0.ppm")});
    EXPECT_EQ(pathsEndingIn(folder.path(), ".png"), std::vector<std::string>{});
    // A folder that is not there gives an empty list, the same as one without matches.
    EXPECT_EQ(pathsEndingIn(folder.file("no-such-folder"), ".deb"), std::vector<std::string>{});
}

TEST(FolderEntries, ExistIncludesFoldersAndDanglingLinks) {
    const ScratchFolder folder("quendra-entries");
    ASSERT_TRUE(folder.made());
    ASSERT_TRUE(writeFile(folder.file("file"), ""));
    // The link's target does not exist, so exists() has to look at the link itself rather than
    // follow it.
    ASSERT_EQ(symlink("no-such-file", folder.file("dangling").c_str()), 0);
    EXPECT_TRUE(exists(folder.path()));
    EXPECT_TRUE(exists(folder.file("file")));
    EXPECT_TRUE(exists(folder.file("dangling")));
    EXPECT_FALSE(exists(folder.file("no-such-file")));
}

// [SECTION] Image files through the game's reader

struct ImageCase {
    // One file's bytes and what the reader should make of them.
    const char* what;
    std::string bytes;
    bool ok;
    // Width and height are checked for refused files as well: the P4 row still expects the 8 by 1
    // of its header, while the GIF row expects 0 by 0.
    int width, height, channels;
    // Sample bytes held as text; "\x01\x02\x03" stands for one pixel of 1, 2, 3. A zero sample
    // would need an explicit length here.
    std::string samples;
};
QUENDRA_PRINT_ROW_BY_WHAT(ImageCase)

const ImageCase imageCases[] = {
    {"colour", "P6\n2 1\n255\nabcdef", true, 2, 1, 3, "abcdef"},
    {"grey", "P5\n1 3\n255\nxyz", true, 1, 3, 1, "xyz"},
    {"plain_colour", "P3\n1 1\n255\n1 2 3\n", true, 1, 1, 3, "\x01\x02\x03"},
    {"a_bitmap_is_refused", "P4\n8 1\n\x55", false, 8, 1, 0, ""},
    {"not_an_image", "GIF89a", false, 0, 0, 0, ""},
};

class ImageFile : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageFile, HoldsWhatTheReaderGave) {
    const ImageCase& c = GetParam();
    const ScratchFolder folder("quendra-image");
    ASSERT_TRUE(folder.made());
    ASSERT_TRUE(writeFile(folder.file("image"), c.bytes));
    Image image;
    // The refused rows make the reader complain on stderr; capturing that keeps the test log
    // readable.
    stderrOf([&] { image = readPpmImage(folder.file("image")); });  // the reader's own messages
    EXPECT_EQ(image.ok, c.ok);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // The channel count means something only for an accepted image, so the 0 in the refused rows
    // is not compared.
    if (c.ok) {
        EXPECT_EQ(image.channels, c.channels);
    }
    // Also runs for refused files, which must come back without samples.
    EXPECT_EQ(std::string(image.samples.begin(), image.samples.end()), c.samples);
}

INSTANTIATE_TEST_SUITE_P(Files, ImageFile, testing::ValuesIn(imageCases), nameOfRow<ImageCase>);

// [SECTION] Scratch folders

TEST(ScratchFolder, IsAFreshFolderUnderTmpNamedByItsPrefix) {
    // Both are alive at once with the same prefix, so the names can differ only in their endings.
    const ScratchFolder first("quendra-scratch"), second("quendra-scratch");
    ASSERT_TRUE(first.made());
    ASSERT_TRUE(second.made());
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(first.path().rfind("/tmp/quendra-scratch-", 0), 0u) << first.path();
    // The six X's stand for characters that change from run to run, so only the length is
    // compared: 21 fixed characters and 6 varying ones make 27.
    EXPECT_EQ(first.path().size(), std::string("/tmp/quendra-scratch-XXXXXX").size()) << first.path();
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(isFolder(first.path()));
    EXPECT_EQ(first.file("a.ppm"), first.path() + "/a.ppm");
}

TEST(ScratchFolder, GoesWithEverythingInItButNotWhatItsLinksPointAt) {
    const ScratchFolder outside("quendra-scratch-outside");
    ASSERT_TRUE(outside.made());
    ASSERT_TRUE(writeFile(outside.file("kept"), "kept"));
    // Kept outside the block because the folder object is gone by the time the path is checked.
    std::string path;
    {
        // The inner block ends this object's life, and with it the folder, while outside is still
        // there to be looked at.
        const ScratchFolder folder("quendra-scratch");
        ASSERT_TRUE(folder.made());
        path = folder.path();
        ASSERT_EQ(mkdir(folder.file("deep").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(folder.file("deep/deeper").c_str(), 0700), 0);
        ASSERT_TRUE(writeFile(folder.file("deep/deeper/image.ppm"), "P6\n1 1\n255\nabc"));
        ASSERT_TRUE(writeFile(folder.file("locked"), "x"));
        // Deleting a file needs rights on its folder, not on the file, so mode 0 must not stop the
        // removal.
        ASSERT_EQ(chmod(folder.file("locked").c_str(), 0), 0);
        // Opening a fifo for reading waits for a writer, so a removal that opened what it deletes
        // could hang here.
        ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0644), 0);
        ASSERT_EQ(symlink("no-such-file", folder.file("dangling").c_str()), 0);
        // A link to a real folder: the link must go and the folder behind it must stay.
        ASSERT_EQ(symlink(outside.path().c_str(), folder.file("to-outside").c_str()), 0);
    }
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(readFile(outside.file("kept")), "kept") << "removal followed a link out of the folder";
}

// [SECTION] Captured output

struct CaptureCase {
    const char* what;
    // A plain function pointer, so that the test can compare it with stdoutOf to find out which
    // stream a row is about.
    std::string (*capture)(const std::function<void()>&);
    // The lambdas in the rows capture nothing, which is what lets them convert to this pointer.
    void (*step)();
    const char* caught;
};
QUENDRA_PRINT_ROW_BY_WHAT(CaptureCase)

const CaptureCase captureCases[] = {
    {"printf_without_a_newline", stdoutOf, [] { std::printf("Burger %d", 0); }, "Burger 0"},
    {"cout_and_printf_in_turn", stdoutOf, [] { std::cout << "Burger "; std::printf("hit\n"); std::cout << "FPS\n"; },
     "Burger hit\nFPS\n"},
    {"a_raw_write", stdoutOf, [] { (void)!write(1, "Palette hit\n", 12); }, "Palette hit\n"},
    {"nothing", stdoutOf, [] {}, ""},
    {"errors_apart_from_output", stdoutOf, [] { std::fprintf(stderr, "x"); std::puts("out"); }, "out\n"},
    {"stderr_by_fprintf_and_cerr", stderrOf, [] { std::fprintf(stderr, "mayo.ppm "); std::cerr << "missing\n"; },
     "mayo.ppm missing\n"},
    {"output_apart_from_errors", stderrOf, [] { std::printf("out"); std::fputs("err", stderr); }, "err"},
};

class CapturedOutput : public testing::TestWithParam<CaptureCase> {};

// Each row runs inside an outer capture of the same stream, which must show what came before and
// after the inner step and nothing of it; the other stream is caught too, to keep the log clean.
TEST_P(CapturedOutput, CatchesTheStepsWritesAndOnlyThem) {
    const CaptureCase& c = GetParam();
    // A stdoutOf row gets stderrOf here and the other way round, so both streams are caught
    // whichever one is under test.
    const auto other = c.capture == stdoutOf ? stderrOf : stdoutOf;
    std::string inner, outer;
    other([&] {
        outer = c.capture([&] {
            // There is no newline, so this may still sit in stdio's buffer when the inner capture
            // starts; unless it is flushed first, it would turn up in inner instead of outer.
            std::printf("before ");
            std::fprintf(stderr, "before ");
            inner = c.capture(c.step);
            std::printf("after");
            std::fprintf(stderr, "after");
        });
    });
    EXPECT_EQ(inner, c.caught);
    EXPECT_EQ(outer, "before after");
}

INSTANTIATE_TEST_SUITE_P(Streams, CapturedOutput, testing::ValuesIn(captureCases), nameOfRow<CaptureCase>);

// [SECTION] Vectors and matrices

struct CarryCase {
    const char* what;
    // Every row's matrix is rigid, turns and moves only, because the test also undoes it.
    Matrix matrix;
    Vec from, to;
};
QUENDRA_PRINT_ROW_BY_WHAT(CarryCase)

const CarryCase carryCases[] = {
    {"identity_keeps_the_point", identity(), {1, -2, 3}, {1, -2, 3}},
    {"translation_adds", translation(1, 2, -3), {1, 1, 1}, {2, 3, -2}},
    {"quarter_turn_about_z_takes_x_to_y", rotation(90, 0, 0, 1), {1, 0, 0}, {0, 1, 0}},
    {"quarter_turn_about_x_takes_y_to_z", rotation(90, 2, 0, 0), {0, 1, 0}, {0, 0, 1}},
    {"quarter_turn_about_y_takes_z_to_x", rotation(90, 0, 1, 0), {0, 0, 1}, {1, 0, 0}},
    {"turn_then_move_moves_first", multiply(rotation(90, 0, 0, 1), translation(1, 0, 0)), {0, 0, 0}, {0, 1, 0}},
    {"move_then_turn_turns_first", multiply(translation(1, 0, 0), rotation(90, 0, 0, 1)), {0, 0, 0}, {1, 0, 0}},
    {"half_turn_about_a_diagonal_then_a_move", multiply(translation(0, -1, 2), rotation(180, 1, 1, 0)), {3, -1, 4},
     {-1, 2, -2}},
};

class Carry : public testing::TestWithParam<CarryCase> {};

TEST_P(Carry, TakesThePointThereAndARigidOneBringsItBack) {
    const CarryCase& c = GetParam();
    // In a product the right-hand matrix acts first. For the last row the half turn takes (3, -1,
    // 4) to (-1, 3, -4), and the move by (0, -1, 2) then gives (-1, 2, -2).
    const Vec there = transformed(c.matrix, c.from);
    // The tolerance is for rounding: the cosine of 90 degrees does not come out as exactly zero in
    // doubles.
    EXPECT_NEAR(there.x, c.to.x, 1e-12);
    EXPECT_NEAR(there.y, c.to.y, 1e-12);
    EXPECT_NEAR(there.z, c.to.z, 1e-12);
    const Vec back = untransformedRigid(c.matrix, there);
    EXPECT_NEAR(back.x, c.from.x, 1e-12);
    EXPECT_NEAR(back.y, c.from.y, 1e-12);
    EXPECT_NEAR(back.z, c.from.z, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Points, Carry, testing::ValuesIn(carryCases), nameOfRow<CarryCase>);

TEST(Matrices, ComeFromGlsValuesColumnByColumnAndDifferByTheirLargestElement) {
    double values[16];
    // Each value equals its index, so a transposed copy would show 3 rather than 12 in element 12.
    for (int i = 0; i < 16; ++i)
        values[i] = i;
    const Matrix m = matrixOf(values);
    EXPECT_EQ(m.m[12], 12);
    EXPECT_EQ(largestDifference(m, m), 0);
    Matrix other = m;
    // The larger change is the negative one, so signs must be dropped before comparing: 0.25 and
    // -0.5 give 0.5, in either order of the arguments. Both are exact in binary, hence EXPECT_EQ.
    other.m[7] += 0.25;
    other.m[9] -= 0.5;
    EXPECT_EQ(largestDifference(m, other), 0.5);
    EXPECT_EQ(largestDifference(other, m), 0.5);
}

TEST(Vectors, CrossFollowsTheRightHandAndUnitKeepsTheDirection) {
    const Vec z = cross({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);
    EXPECT_EQ(z.z, 1);
    // 1 * 4 - 2 * 5 + 3 * 6 = 12.
    EXPECT_EQ(dot({1, 2, 3}, {4, -5, 6}), 12);
    // The length is 5, so the parts become 3 / 5 and -4 / 5; these are not exact in binary, hence
    // the comparison to within a few units in the last place.
    const Vec u = unit({3, 0, -4});
    EXPECT_DOUBLE_EQ(length(u), 1);
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.z, -0.8);
}

// [SECTION] Programs run

struct ShellCase {
    const char* what;
    const char* line;
    // The shell's exit status: 127 is its answer for a command it cannot find.
    int status;
    const char* output;
    // Compared to the letter, so the missing-program row depends on how /bin/sh words its message;
    // the text there is dash's.
    const char* errors;
};
QUENDRA_PRINT_ROW_BY_WHAT(ShellCase)

const ShellCase shellCases[] = {
    {"one_word", "echo burger", 0, "burger\n", ""},
    {"a_pipe", "printf 'top bun' | tr a-z A-Z", 0, "TOP BUN", ""},
    {"both_streams_apart", "echo out; echo err >&2", 0, "out\n", "err\n"},
    {"errors_joined_to_the_output", "{ echo err >&2; } 2>&1", 0, "err\n", ""},
    {"its_exit_status", "echo half; exit 3", 3, "half\n", ""},
    {"quoted_words_stay_whole", "set -- 'a b' c; echo $#", 0, "2\n", ""},
    {"a_missing_program", "no-such-quendra-tool", 127, "", "/bin/sh: 1: no-such-quendra-tool: not found\n"},
};

class ShellLine : public testing::TestWithParam<ShellCase> {};

TEST_P(ShellLine, RunsWithItsStatusAndBothStreams) {
    const ShellCase& c = GetParam();
    const ProgramRun run = runProgram(shellCommand(c.line));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Lines, ShellLine, testing::ValuesIn(shellCases), nameOfRow<ShellCase>);

TEST(Program, RunsFromItsFolderWithItsEnvironmentOrSaysWhyNot) {
    // "QUENDRA_B" without an equals sign asks for the variable to be removed. ${QUENDRA_B-unset}
    // prints "unset" only when it is really absent; an empty value would print nothing.
    const ProgramRun here = runProgram({"sh", "-c", "pwd; echo \"$QUENDRA_A-${QUENDRA_B-unset}\""}, "/usr",
                                       {"QUENDRA_A=set", "QUENDRA_B"});
    EXPECT_EQ(here.status, 0);
    EXPECT_EQ(here.output, "/usr\nset-unset\n");
    // A folder that cannot be entered gives 126, apart from the 127 of a program that is not
    // found.
    EXPECT_EQ(runProgram({"true"}, "/no/such/folder").status, 126);
    EXPECT_EQ(runProgram({"no-such-quendra-tool"}).status, 127);
    // Death by a signal is reported as a shell does it, 128 plus the signal's number: 143 for
    // SIGTERM.
    EXPECT_EQ(runProgram({"sh", "-c", "kill -TERM $$"}).status, 128 + 15);
}

}  // namespace
