// The icons' PNG writer against netpbm's PNG reader (libpng and zlib): every pixel and every
// alpha value must come back as written, across the 65535-byte limit of a stored block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/ppm_image.h"
#include "support/program_run.h"
#include "tools/png_writer.h"

namespace {

struct PngCase {
    const char* name;
    int width;
    int height;
};

// A pattern where neighbouring pixels, channels and rows all differ.
std::vector<unsigned char> pattern(int width, int height) {
    std::vector<unsigned char> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(y * 13 + x * 3);
            p[2] = static_cast<unsigned char>((x ^ y) * 5);
            p[3] = static_cast<unsigned char>(255 - (x + 2 * y) % 256);
        }
    return rgba;
}

// Decodes with pngtopnm into PPM (colour) or PGM (alpha) beside the PNG and reads that back.
PpmImage decode(const std::string& png, bool alpha) {
    const std::string pnm = png + (alpha ? ".pgm" : ".ppm");
    const std::string command =
        std::string("pngtopnm ") + (alpha ? "-alpha " : "") + "'" + png + "' > '" + pnm + "'";
    EXPECT_EQ(runProgram(shellCommand(command)).status, 0) << command << " failed (netpbm is needed)";
    return readPpmImage(pnm);
}

class PngWriterTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngWriterTest, NetpbmReadsBackEveryPixel) {
    const PngCase& row = GetParam();
    const ScratchFolder folder("quendra-png");
    ASSERT_TRUE(folder.made());
    const std::string png = folder.file("image.png");
    const std::vector<unsigned char> rgba = pattern(row.width, row.height);
    ASSERT_TRUE(writePng(png, rgba.data(), row.width, row.height));

    const PpmImage colourImage = decode(png, false);
    ASSERT_EQ(colourImage.width, row.width);
    ASSERT_EQ(colourImage.height, row.height);
    ASSERT_EQ(colourImage.channels, 3);
    const PpmImage alphaImage = decode(png, true);
    ASSERT_EQ(alphaImage.channels, 1);
    const std::vector<unsigned char>& colour = colourImage.samples;
    const std::vector<unsigned char>& alpha = alphaImage.samples;
    ASSERT_EQ(alpha.size(), std::size_t(row.width) * row.height);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        wrong += alpha[i] != rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            wrong += colour[i * 3 + c] != rgba[i * 4 + c];
    }
    EXPECT_EQ(wrong, 0u) << "samples that came back different";
}

// Raw data is height * (1 + 4 * width) bytes: 65535 fills exactly one stored block.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterTest, testing::Values(
    PngCase{"OnePixel", 1, 1},
    PngCase{"RowsOfOddLength", 3, 2},
    PngCase{"ExactlyOneFullBlock", 1092, 15},
    PngCase{"ExactlyTwoFullBlocks", 1092, 30},
    PngCase{"ThreeBlocksTheLastShort", 181, 200}),
    [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

}  // namespace
