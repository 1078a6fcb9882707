// The image reader against real files: hand-written variants, refused and hostile
// headers, short files, and files written by Debian's netpbm tools.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ppm_reader.h"
#include "support/captured_output.h"
#include "support/files.h"
#include "support/program_run.h"
#include "support/row_name.h"
#include "support/row_print.h"

namespace {

// Writes image files into a scratch folder, reads them back and compares the outputs, samples and
// standard error with expected values. Most cases go through readImage, which gathers the results
// of one call; its outputs start at this sentinel, so a field the reader left alone can be told
// from one it set. The cases on header numbers out of range also call the reporting variant to
// look at its report. The last part lets netpbm tools make the files and takes the expected pixels
// from pnmtoplainpnm's text, parsed without the reader.
const int untouched = -7777;  // what the outputs hold before the call

using Bytes = std::vector<unsigned char>;

// A folder of fixture files for the whole program, removed at exit.
std::string fixtureDir() {
    static const ScratchFolder fixtures("quendra-ppm");
    // A fatal gtest assertion needs a function returning void, and without the folder no case here
    // means anything, so the whole program stops.
    if (!fixtures.made())
        std::abort();
    return fixtures.path();
}

// A later call with the same name reuses the same path, so a case has to read its file before
// another one is written under that name.
std::string writeFixture(const std::string& name, const std::string& bytes) {
    std::string path = fixtureDir() + "/" + name;
    writeFile(path, bytes);
    return path;
}

// The flag is kept apart from the samples because an empty vector does not mean a refusal: an
// image of width 0 comes back with a buffer and no samples.
struct ReadResult {
    bool image = false;
    int width = untouched, height = untouched, channels = untouched;
    Bytes samples;
    std::string message;
};

ReadResult readImage(const std::string& path) {
    ReadResult result;
    unsigned char* samples = nullptr;
    // The lambda captures by reference, so the pointer and the three outputs are filled in place
    // while standard error is being caught.
    result.message = stderrOf([&] { samples = readPpm(path.c_str(), result.width, result.height, result.channels); });
    result.image = samples != nullptr;
    // The sides are checked first because a negative int turned into size_t would become a huge
    // length.
    if (samples && result.width > 0 && result.height > 0 && result.channels > 0)
        result.samples.assign(samples, samples + std::size_t(result.width) * result.height * result.channels);
    // The caller owns the buffer. After a refused read the pointer is null, and delete[] on null
    // does nothing.
    delete[] samples;
    return result;
}

// Each byte is 7 more than the one before, modulo 256. As 7 is odd, all 256 values appear before
// the sequence repeats, so samples shifted by a byte or swapped between channels do not compare
// equal. With seed 3 it starts 3, 10, 17, and byte 37 is 262, stored as 6.
Bytes pattern(std::size_t count, int seed) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + seed);
    return bytes;
}

// Built from the iterator range and not from a C string, so zero bytes in a pattern do not end the
// text early.
std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes zeros(std::size_t count) { return Bytes(count, 0); }

// count ASCII samples "7 ", two bytes each
std::string sevens(int count) {
    std::string numbers;
    for (int i = 0; i < count; ++i)
        numbers += "7 ";
    return numbers;
}

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// [SECTION] The table of hand-written files

struct ReaderCase {
    const char* what;
    std::string bytes;
    bool image;              // a buffer comes back
    // These are expected on refusal too. Width and height are stored as the header is scanned,
    // while channels is set only for an accepted image, so each refused row has channels untouched
    // even where its sizes are known.
    int width, height, channels;
    Bytes samples;           // checked when an image comes back
    const char* message;     // all that appears on standard error
};
QUENDRA_PRINT_ROW_BY_WHAT(ReaderCase)

const char* const bitmaps = "Bitmaps not implemented\n";

// ASCII samples keep the low 8 bits of the number as written: 300 is 256 + 44 and gives 44, and -1
// gives 255. This holds beyond the int range as well, without clamping: 10^20 is a multiple of
// 256, so 99999999999999999999 gives 255 and its negative gives 1, where a value clamped to the
// lowest int would give 0.
std::vector<ReaderCase> readerCases() {
    const Bytes big = pattern(256 * 256 * 3, 3);
    // 72 bytes, a full 6 x 4 colour raster. Behind the p7 header, which needs at most 18, it shows
    // that the refusal comes from the variant and not from missing samples.
    const Bytes six = pattern(6 * 4 * 3, 1);
    // The bytes 40, 47 and so on up to 117, one 4 x 3 grey raster. In the crlf row only the
    // carriage return is taken as the separator after the maximum, so the line feed becomes the
    // first sample and 117 no longer fits.
    const Bytes raw = pattern(12, 40);
    // The limit rows sit right at their edges. 4730 x 4730 x 3 is 67118700 bytes, just above 64
    // MiB, which is 67108864. 1024 x 1025 grey is 1049600 samples, so a file with 1024 of them
    // lacks exactly 1048576 and is read, and one with 1023 is refused. In ASCII the last number
    // needs no space after it: 2046 bytes can hold 1023 numbers, 2047 bytes 1024.
    return {
        // Accepted variants and header layouts
        {"p6 with a comment after the magic", "P6\n# made by hand\n256 256\n255\n" + text(big), true, 256, 256, 3, big, ""},
        {"p6 with each field on its own line", "P6\n6\n4\n255\n" + text(six), true, 6, 4, 3, six, ""},
        {"p6 with width and height on one line", "P6\n6 4\n255\n" + text(six), true, 6, 4, 3, six, ""},
        {"p6 with tabs and spaces between fields", "P6 \t6\t 4  255\n" + text(six), true, 6, 4, 3, six, ""},
        {"p5 grey raw", "P5\n4 3\n255\n" + text(raw), true, 4, 3, 1, raw, ""},
        {"p2 grey ascii", "P2\n3 2\n255\n0 1 2\n253 254 255\n", true, 3, 2, 1, {0, 1, 2, 253, 254, 255}, ""},
        {"p3 colour ascii over several lines", "P3\n2 1\n255\n10 20\n30 40 50 60\n", true, 2, 1, 3, {10, 20, 30, 40, 50, 60}, ""},
        {"p2 keeps the low 8 bits unscaled", "P2\n4 1\n65535\n256 300 65535 -1\n", true, 4, 1, 1, {0, 44, 255, 255}, ""},
        {"p2 samples are not scaled by the maximum", "P2\n2 1\n15\n15 7\n", true, 2, 1, 1, {15, 7}, ""},
        {"p5 with crlf after the maximum loses one byte",
         "P5\n4 3\n255\r\n" + text(raw), true, 4, 3, 1, join({'\n'}, Bytes(raw.begin(), raw.end() - 1)), ""},
        {"p6 with crlf after the maximum loses one byte", "P6\n6 4\n255\r\n" + text(six), true, 6, 4, 3,
         join({'\n'}, Bytes(six.begin(), six.end() - 1)), ""},
        {"width 0 gives an empty image", "P6\n0 3\n255\n", true, 0, 3, 3, {}, ""},
        {"height 0 gives an empty image", "P2\n5 0\n255\n", true, 5, 0, 1, {}, ""},

        // Comments
        {"two comment lines after the magic", "P2\n# one\n#two\n2 1\n255\n1 2\n", true, 2, 1, 1, {1, 2}, ""},
        {"a comment right after the width digits", "P2\n2# between\n1\n255\n5 6\n", true, 2, 1, 1, {5, 6}, ""},
        {"a comment right after the height digits", "P2\n2 1#x\n255\n5 6\n", true, 2, 1, 1, {5, 6}, ""},
        {"an empty comment eats only its mark", "P2\n#\n2 1\n255\n3 4\n", true, 2, 1, 1, {3, 4}, ""},
        {"a comment longer than any buffer", "P2\n#" + std::string(20000, 'c') + "\n2 1\n255\n8 9\n", true, 2, 1, 1, {8, 9}, ""},
        {"a comment after a space is not skipped, so the height is unreadable",
         "P2\n2 # note\n1\n255\n5 6\n", false, 2, untouched, untouched, {}, ""},

        // Refused variants
        {"p1 bitmap", "P1\n2 2\n1 0\n0 1\n", false, 2, 2, untouched, {}, bitmaps},
        {"p4 bitmap", "P4\n8 2\n\x81\x42", false, 8, 2, untouched, {}, bitmaps},
        {"p7 is refused after its header is scanned", "P7\n3 2\n255\n" + text(six), false, 3, 2, untouched, {}, ""},
        {"p8 likewise", "P8\n3 2\n255\n", false, 3, 2, untouched, {}, ""},
        {"p0 below the digits", "P0\n3 2\n255\n", false, untouched, untouched, untouched, {}, ""},
        {"p9 above the digits", "P9\n3 2\n255\n", false, untouched, untouched, untouched, {}, ""},
        {"a letter after the P", "PX\n3 2\n255\n", false, untouched, untouched, untouched, {}, ""},
        {"empty file", "", false, untouched, untouched, untouched, {}, ""},
        {"only the P", "P", false, untouched, untouched, untouched, {}, ""},
        {"no P at the start", "Q6\n3 2\n255\n", false, untouched, untouched, untouched, {}, ""},

        // Hostile headers: refused before anything is allocated
        {"width unreadable", "P6\nwide 2\n255\n" + text(six), false, untouched, untouched, untouched, {}, ""},
        {"height missing at the end of the file", "P5\n4", false, 4, untouched, untouched, {}, ""},
        {"negative width", "P5\n-4 3\n255\n" + text(raw), false, -4, 3, untouched, {}, ""},
        {"negative height", "P3\n4 -3\n255\n1 2 3\n", false, 4, -3, untouched, {}, ""},
        {"width above 8192", "P5\n8193 1\n255\n" + text(raw), false, 8193, 1, untouched, {}, ""},
        {"height above 8192", "P2\n1 8193\n255\n1\n", false, 1, 8193, untouched, {}, ""},
        {"colour raster above 64 MiB", "P6\n4730 4730\n255\n" + text(six), false, 4730, 4730, untouched, {}, ""},
        {"sides whose product overflows 32 bits", "P6\n2147483647 2147483647\n255\n", false, 2147483647, 2147483647, untouched, {}, ""},
        {"the lowest int as the width is read and refused as negative", "P5\n-2147483648 1\n255\n", false, -2147483648,
         1, untouched, {}, ""},
        {"p2 samples beyond the int range keep their low 8 bits",
         "P2\n6 1\n255\n99999999999999999999 -99999999999999999999 4294967297 1099511628076 -2147483649 2147483648\n",
         true, 6, 1, 1, {255, 1, 1, 44, 255, 0}, ""},
        {"a bitmap beyond the int range still says so", "P1\n99999999999999999999 2\n1 0\n", false, untouched, 2,
         untouched, {}, bitmaps},

        // Short files: the missing part is zero
        {"p6 shorter than its header", "P6\n2 2\n255\n" + text(Bytes(raw.begin(), raw.begin() + 5)), true, 2, 2, 3,
         join(Bytes(raw.begin(), raw.begin() + 5), zeros(7)), ""},
        {"p5 with no samples at all", "P5\n3 2\n255\n", true, 3, 2, 1, zeros(6), ""},
        {"p2 with fewer numbers than pixels", "P2\n3 2\n255\n7 8 9 10\n", true, 3, 2, 1, {7, 8, 9, 10, 0, 0}, ""},
        {"p3 with text among the numbers", "P3\n2 1\n255\n1 2 x 4 5 6\n", true, 2, 1, 3, {1, 2, 0, 0, 0, 0}, ""},
        {"p5 whose header ends at the maximum", "P5\n2 1\n255", true, 2, 1, 1, zeros(2), ""},

        // Short files are bounded: at most 1 MiB of samples beyond what the rest of the file
        // could hold, one byte a sample raw, at least two bytes a sample in ASCII
        {"p5 of 8192 x 8192 in 17 bytes", "P5\n8192 8192\n255\n", false, 8192, 8192, untouched, {}, ""},
        {"p5 whose raster lacks 1 MiB and one byte", "P5\n1024 1025\n255\n" + text(pattern(1023, 5)), false, 1024, 1025,
         untouched, {}, ""},
        {"p5 whose raster lacks exactly 1 MiB", "P5\n1024 1025\n255\n" + text(pattern(1024, 5)), true, 1024, 1025, 1,
         join(pattern(1024, 5), zeros(1048576)), ""},
        {"p2 whose numbers could fill 1 MiB and one sample too few", "P2\n1024 1025\n255\n" + sevens(1023),
         false, 1024, 1025, untouched, {}, ""},
        {"p2 whose numbers could fill all but 1 MiB", "P2\n1024 1025\n255\n" + sevens(1023) + "7", true, 1024, 1025, 1,
         join(Bytes(1024, 7), zeros(1048576)), ""},
    };
}

class ReaderTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ReadsTheFileAsItsHeaderSays) {
    const ReaderCase& c = GetParam();
    // One file name serves all rows, as each row writes the file anew just before reading it.
    ReadResult result = readImage(writeFixture("case.pnm", c.bytes));
    EXPECT_EQ(result.image, c.image);
    EXPECT_EQ(result.width, c.width);
    EXPECT_EQ(result.height, c.height);
    EXPECT_EQ(result.channels, c.channels);
    EXPECT_EQ(result.message, c.message);
    // When only one side has an image, the check of the flag above has already failed, and
    // comparing samples would add nothing.
    if (c.image && result.image) {
        EXPECT_EQ(result.samples, c.samples);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderTable, testing::ValuesIn(readerCases()), nameOfRow<ReaderCase>);

// [SECTION] Header numbers beyond the int range: refused, the field left as it was, nothing said
// (the texture loader names the file and the reason), and the report tells why.

struct OutOfRangeCase {
    const char* what;
    std::string bytes;
    // Only the number out of range leaves its field alone, and scanning goes on behind it:
    // "99999999999999999999 2" keeps the width at -7777 and sets the height to 2. A maximum out of
    // range comes after both sizes, so both are set.
    int width, height;  // as left by the read
};
QUENDRA_PRINT_ROW_BY_WHAT(OutOfRangeCase)

const OutOfRangeCase outOfRangeCases[] = {
    {"a width of twenty digits", "P6\n99999999999999999999 2\n255\n" + std::string(12, 'x'), untouched, 2},
    {"a width one above the int range", "P5\n2147483648 1\n255\nx", untouched, 1},
    {"a width one below the int range", "P2\n-2147483649 1\n255\n7\n", untouched, 1},
    {"a height of twenty digits", "P3\n1 99999999999999999999\n255\n1 2 3\n", 1, untouched},
    {"a maximum value of twenty digits", "P5\n2 1\n99999999999999999999\nxy", 2, 1},
    {"a negative maximum value of twenty digits", "P2\n2 1\n-99999999999999999999\n1 2\n", 2, 1},
};

class OutOfRangeHeader : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(OutOfRangeHeader, IsRefusedAndReported) {
    const OutOfRangeCase& c = GetParam();
    const std::string path = writeFixture("range.pnm", c.bytes);
    ReadResult plain = readImage(path);
    EXPECT_FALSE(plain.image);
    EXPECT_EQ(plain.width, c.width);
    EXPECT_EQ(plain.height, c.height);
    EXPECT_EQ(plain.channels, untouched);
    EXPECT_EQ(plain.message, "");

    int width = untouched, height = untouched, channels = untouched;
    PpmReport report;
    // Set beforehand so that the check below passes only if the call clears it: a refused header
    // does not count as a file cut short.
    report.cutShort = true;
    unsigned char* samples = readPpmReporting(path.c_str(), width, height, channels, report);
    EXPECT_EQ(samples, nullptr);
    // The expectation above does not stop the test, so a buffer returned against it is still freed
    // here.
    delete[] samples;
    EXPECT_TRUE(report.headerOutOfRange);
    EXPECT_FALSE(report.cutShort);
}

INSTANTIATE_TEST_SUITE_P(Files, OutOfRangeHeader, testing::ValuesIn(outOfRangeCases), nameOfRow<OutOfRangeCase>);

TEST(Reader, AReadInRangeReportsNothingOutOfRange) {
    int width = 0, height = 0, channels = 0;
    PpmReport report;
    // Starts true, so the test fails if the reader only ever sets the flag and never resets it.
    // The maximum in the file, 2147483647, is the largest that still fits an int.
    report.headerOutOfRange = true;
    unsigned char* samples = readPpmReporting(writeFixture("in-range.pnm", "P2\n1 1\n2147483647\n9\n").c_str(), width,
                                              height, channels, report);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples[0], 9);
    delete[] samples;
    EXPECT_FALSE(report.headerOutOfRange);
}

TEST(Reader, MissingFileWritesNothing) {
    ReadResult result = readImage(fixtureDir() + "/no-such-image.ppm");
    EXPECT_FALSE(result.image);
    EXPECT_EQ(result.width, untouched);
    EXPECT_EQ(result.height, untouched);
    EXPECT_EQ(result.channels, untouched);
    EXPECT_EQ(result.message, "");
}

// A FIFO in place of an image would block an ordinary open until a writer came, and then
// every read; the reader must answer at once. Run in a child with an alarm, so a reader
// that blocks fails the test instead of hanging it.
TEST(Reader, FifoGivesNullWithoutWaiting) {
    const std::string path = fixtureDir() + "/fifo.ppm";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The default action of SIGALRM ends the process, so a blocked child is seen by the parent
        // as ended by a signal and not as exited.
        alarm(5);
        int width = untouched, height = untouched, channels = untouched;
        // _exit runs no static destructors. An ordinary exit would let the child's copy of the
        // fixture folder object remove the folder that the parent goes on using.
        _exit(readPpm(path.c_str(), width, height, channels) == nullptr && width == untouched ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the reader blocked on a FIFO (ended by signal " << WTERMSIG(status) << ")";
    // WEXITSTATUS means something only for a child that exited; -1 stands in for one ended by a
    // signal and fails the comparison too.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "a FIFO gave an image";
}

// On Linux a folder can be opened for reading and only the reads fail, so a successful open alone
// does not show that there is a file.
TEST(Reader, FolderInsteadOfAFileGivesNull) {
    ReadResult result = readImage(fixtureDir());
    EXPECT_FALSE(result.image);
    EXPECT_EQ(result.channels, untouched);
}

// The cap is inclusive: 8192 by 8192 grey is exactly 64 MiB and is read when the file holds
// all but at most 1 MiB of it; the part the file does not hold comes back as zeros. One
// sample fewer in the file and the header promises too much: refused, nothing allocated.
TEST(Reader, GreyRasterAtTheCapIsReadAndZeroFilledWhileTheFileNearlyHoldsIt) {
    const std::size_t raster = std::size_t(8192) * 8192, allowedMissing = std::size_t(1) << 20;
    // 67108864 - 1048576 = 66060288 bytes, the fewest the file may hold and still be read.
    Bytes held = pattern(raster - allowedMissing, 9);
    ReadResult result = readImage(writeFixture("cap.pgm", "P5\n8192 8192\n255\n" + text(held)));
    ASSERT_TRUE(result.image);
    // Must hold before the comparison below, which walks as many result samples as the file held
    // and would run past a shorter vector.
    ASSERT_EQ(result.samples.size(), raster);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), result.samples.begin()));
    EXPECT_EQ(std::count(result.samples.begin() + held.size(), result.samples.end(), 0),
              std::ptrdiff_t(allowedMissing));
    // Now 1048577 samples are missing, one more than allowed.
    held.pop_back();
    EXPECT_FALSE(readImage(writeFixture("cap.pgm", "P5\n8192 8192\n255\n" + text(held))).image);
}

// [SECTION] Files written by netpbm

// What netpbm says a file holds: its plain (ASCII) form, parsed here without the reader.
struct PlainImage {
    bool ok = false;
    int width = 0, height = 0, channels = 0;
    Bytes samples;
};

PlainImage plainForm(const std::string& path) {
    PlainImage image;
    const ProgramRun run = runProgram({"pnmtoplainpnm", path});
    std::istringstream in(run.status == 0 ? run.output : "");  // nothing to parse when it failed
    std::string magic;
    // Read only to get past it. The samples stay unscaled, as the reader leaves them, so a file
    // with maximum 15 compares equal without conversion.
    int maxValue = 0;
    if (!(in >> magic >> image.width >> image.height >> maxValue) || (magic != "P2" && magic != "P3"))
        return image;
    image.channels = magic == "P2" ? 1 : 3;
    int value;
    while (in >> value)
        image.samples.push_back(static_cast<unsigned char>(value));
    // The loop stops at the end of the text or at the first thing that is not a number; comparing
    // the count catches output that is short or broken.
    image.ok = image.samples.size() == std::size_t(image.width) * image.height * image.channels;
    return image;
}

struct NetpbmCase {
    const char* what;
    const char* command;  // writes one image on standard output
    const char* magic;    // the variant it writes
};
QUENDRA_PRINT_ROW_BY_WHAT(NetpbmCase)

const NetpbmCase netpbmCases[] = {
    {"ppmmake_flat_colour", "ppmmake rgb:12/34/56 5 3", "P6"},
    {"ppmmake_odd_row_length", "ppmmake rgb:ff/00/80 3 2", "P6"},
    {"pgmramp_left_right", "pgmramp -lr 7 3", "P5"},
    {"pgmramp_maximum_15_unscaled", "pgmramp -lr -maxval=15 16 2", "P5"},
    {"pgmramp_diagonal_plain", "pgmramp -diag 9 5 | pnmtoplainpnm", "P2"},
    {"pgmramp_coloured", "pgmramp -rect 10 6 | pgmtoppm rgb:ff/80/00", "P6"},
    {"pgmramp_coloured_plain", "pgmramp -ellipse 11 7 | pgmtoppm rgb:40/c0/ff | pnmtoplainpnm", "P3"},
    {"pgmnoise_raw", "pgmnoise -randomseed=5 13 7", "P5"},
    {"ppmpat_gingham", "ppmpat -gingham2 -color=rgb:ff/00/00,rgb:00/00/ff 17 9", "P6"},
};

class NetpbmFiles : public testing::TestWithParam<NetpbmCase> {};

TEST_P(NetpbmFiles, PixelsEqualWhatNetpbmSaysTheFileHolds) {
    const NetpbmCase& c = GetParam();
    // The row's name becomes a file name inside single quotes in a shell command, so it must hold
    // no slash and no single quote.
    std::string path = fixtureDir() + "/" + c.what + ".pnm";
    ASSERT_EQ(runProgram(shellCommand("(" + std::string(c.command) + ") > '" + path + "'")).status, 0)
        << "netpbm tools are missing (Debian package netpbm): " << c.command;
    // Makes sure the tool wrote the variant the row is meant to cover; otherwise the comparison
    // could pass on another format and leave this one untested.
    ASSERT_EQ(readFile(path).substr(0, 2), c.magic);

    PlainImage expected = plainForm(path);
    ASSERT_TRUE(expected.ok) << "pnmtoplainpnm could not read " << path;
    ReadResult result = readImage(path);
    ASSERT_TRUE(result.image);
    EXPECT_EQ(result.width, expected.width);
    EXPECT_EQ(result.height, expected.height);
    EXPECT_EQ(result.channels, expected.channels);
    EXPECT_EQ(result.samples, expected.samples);
    EXPECT_EQ(result.message, "");
}

// The prefix makes this suite Tools/NetpbmFiles, which keeps it apart from the plain NetpbmFiles
// suite of the test below, whose test takes no parameter.
INSTANTIATE_TEST_SUITE_P(Tools, NetpbmFiles, testing::ValuesIn(netpbmCases), nameOfRow<NetpbmCase>);

// netpbm's own bitmaps are refused with the message, whichever form.
TEST(NetpbmFiles, BitmapsAreRefusedWithTheMessage) {
    // The first pipeline writes a raw bitmap, P4, and the second turns the same picture into the
    // ASCII form, P1.
    static const char* const commands[] = {"pgmramp -lr 8 2 | pamditherbw | pamtopnm", "pgmramp -lr 8 2 | pamditherbw | pamtopnm | pnmtoplainpnm"};
    for (const char* command : commands) {
        std::string path = fixtureDir() + "/bitmap.pbm";
        ASSERT_EQ(runProgram(shellCommand("(" + std::string(command) + ") > '" + path + "'")).status, 0) << command;
        ReadResult result = readImage(path);
        EXPECT_FALSE(result.image) << command;
        // The width is set although the image is refused, because the header's sizes are scanned
        // before the bitmap is turned down.
        EXPECT_EQ(result.width, 8) << command;
        EXPECT_EQ(result.message, bitmaps) << command;
    }
}

}  // namespace
