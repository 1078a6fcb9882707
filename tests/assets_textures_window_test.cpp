// loadTextures and bindTexture in the game's real window: a folder of fixture images
// (odd row lengths, grey images, a missing file, a bitmap, sizes to scale down and to clamp)
// loaded into real GL textures and read back with glGetTexImage.
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "assets/textures.h"
#include "game/game_state.h"
#include "support/captured_output.h"
#include "support/files.h"
#include "support/gl_window.h"

// The test links with --wrap=glGetIntegerv: the game's loader then asks this for the largest texture
// size. GL here allows 16384, far above the reader's cap of 8192, so the clamp could never be seen;
// while fakeLargestTexture is set it is reported instead.
namespace {
GLint fakeLargestTexture = 0;
}

extern "C" void __real_glGetIntegerv(GLenum name, GLint* values);
extern "C" void __wrap_glGetIntegerv(GLenum name, GLint* values) {
    if (name == GL_MAX_TEXTURE_SIZE && fakeLargestTexture > 0)
        *values = fakeLargestTexture;
    else
        __real_glGetIntegerv(name, values);
}

namespace {

using Bytes = std::vector<unsigned char>;

// Special fixtures by TextureId; every other id gets a 2 x 2 colour image of its own.
enum {
    oddRowsId = 0,   // 3 x 2 P6: rows of 9 bytes
    rawGreyId = 1,   // 2 x 2 P5
    missingId = 2,   // no file
    bitmapId = 3,    // a P4 bitmap, refused by the reader
    asciiGreyId = 4, // 2 x 2 P2
    emptyId = 5,     // a header of width 0
    flatId = 6,      // 5 x 4 P6 of one colour
    shrinkId = 7,    // 5 x 5 P6, red across and green down: scaled to 4 x 4
    clampId = 8,     // 8 x 8 P6 likewise: clamped to the largest texture size, 4
    lastSpecialId = clampId,
};

const int largestTexture = 4;  // what GL is made to report while the fixtures load

// Five samples whose box-filtered four are whole numbers: spans of 1.25 take 1 + 0.25,
// 0.75 + 0.5, 0.5 + 0.75 and 0.25 + 1 of them.
const unsigned char ramp5[5] = {0, 100, 200, 40, 250};
const unsigned char ramp5To4[4] = {20, 140, 104, 208};
// Eight samples clamped to four: each output averages a pair.
const unsigned char ramp8[8] = {0, 40, 200, 100, 30, 30, 255, 1};
const unsigned char ramp8To4[4] = {20, 150, 30, 128};

// A square image whose red follows the ramp across and whose green follows it down.
Bytes acrossAndDown(const unsigned char* ramp, int side) {
    Bytes rgb;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            rgb.insert(rgb.end(), {ramp[x], ramp[y], 77});
    return rgb;
}

const Bytes oddRows = {255, 0, 0, 255, 0, 0, 255, 0, 0,   // red, red, red
                       0, 255, 0, 0, 0, 255, 0, 0, 255};  // green, blue, blue
const Bytes rawGrey = {10, 80, 160, 240};
const Bytes asciiGrey = {0, 100, 200, 255};
const Bytes flatPixel = {30, 140, 220};
const Bytes flat = [] {
    Bytes rgb;
    for (int pixel = 0; pixel < 5 * 4; ++pixel)
        rgb.insert(rgb.end(), flatPixel.begin(), flatPixel.end());
    return rgb;
}();

Bytes ownColour(int id) {
    Bytes rgb;
    for (int pixel = 0; pixel < 4; ++pixel) {
        rgb.push_back(static_cast<unsigned char>(id * 5 + pixel));
        rgb.push_back(static_cast<unsigned char>(250 - id));
        rgb.push_back(static_cast<unsigned char>(pixel * 60));
    }
    return rgb;
}

std::string raw(const char* header, const Bytes& samples) {
    return header + std::string(samples.begin(), samples.end());
}

std::string fixtureBytes(int id) {
    switch (id) {
    case oddRowsId: return raw("P6\n3 2\n255\n", oddRows);
    case rawGreyId: return raw("P5\n2 2\n255\n", rawGrey);
    case bitmapId: return "P4\n8 2\n\x81\x42";
    case asciiGreyId: return "P2\n2 2\n255\n0 100\n200 255\n";
    case emptyId: return "P6\n0 4\n255\n";
    case flatId: return raw("P6\n5 4\n255\n", flat);
    case shrinkId: return raw("P6\n5 5\n255\n", acrossAndDown(ramp5, 5));
    case clampId: return raw("P6\n8 8\n255\n", acrossAndDown(ramp8, 8));
    default: return raw("P6\n2 2\n255\n", ownColour(id));
    }
}

std::string stderrText;
std::string fixtureFolder;
GLint boundAfterLoading, alignmentAfterLoading;
GLboolean texturingAfterLoading;
GLenum errorAfterLoading;

void writeFixtures(const std::string& dir) {
    for (int id = 0; id < textureCount; ++id)
        if (id != missingId)
            writeFile(dir + "/" + textureFiles[id], fixtureBytes(id));
}

// Loads the fixture folder once, from inside it, with standard error captured.
class TextureLoading : public testing::Test {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        const ScratchFolder fixtures("quendra-textures");
        ASSERT_TRUE(fixtures.made());
        fixtureFolder = fixtures.path();
        writeFixtures(fixtureFolder);
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(fixtureFolder.c_str()), 0);
        fakeLargestTexture = largestTexture;
        stderrText = stderrOf([] {
            loadTextures();
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAfterLoading);
            glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignmentAfterLoading);
            texturingAfterLoading = glIsEnabled(GL_TEXTURE_2D);
            errorAfterLoading = glGetError();
        });
        fakeLargestTexture = 0;
        ASSERT_EQ(chdir(previous), 0);
    }
};

struct Level {
    int width = 0, height = 0;
    Bytes rgb;
};

// Level 0 of a texture as GL holds it, tightly packed RGB.
Level levelZero(int id) {
    Level level;
    glBindTexture(GL_TEXTURE_2D, game.textures[id]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &level.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &level.height);
    level.rgb.resize(std::size_t(level.width) * level.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!level.rgb.empty())
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level.rgb.data());
    return level;
}

int linesMentioning(const std::string& words) {
    int count = 0;
    std::size_t start = 0;
    while (start < stderrText.size()) {
        std::size_t end = stderrText.find('\n', start);
        if (end == std::string::npos)
            end = stderrText.size();
        count += stderrText.substr(start, end - start).find(words) != std::string::npos;
        start = end + 1;
    }
    return count;
}

// Lines of standard error that begin with these words.
int linesStartingWith(const std::string& start) {
    int count = 0;
    for (std::size_t at = 0; at < stderrText.size();) {
        count += stderrText.compare(at, start.size(), start) == 0;
        const std::size_t end = stderrText.find('\n', at);
        at = end == std::string::npos ? stderrText.size() : end + 1;
    }
    return count;
}

void expectPlaceholder(int id) {
    Level level = levelZero(id);
    ASSERT_EQ(level.width, 16);
    ASSERT_EQ(level.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool magenta = (x / 4 + y / 4) % 2 == 0;
            const unsigned char* p = &level.rgb[(y * 16 + x) * 3];
            EXPECT_EQ(p[0], magenta ? 255 : 0) << "pixel " << x << "," << y;
            EXPECT_EQ(p[1], 0) << "pixel " << x << "," << y;
            EXPECT_EQ(p[2], magenta ? 255 : 0) << "pixel " << x << "," << y;
        }
}

TEST_F(TextureLoading, GivesEveryIdItsOwnTextureName) {
    std::set<unsigned int> names(game.textures, game.textures + textureCount);
    EXPECT_EQ(names.size(), std::size_t(textureCount));
    EXPECT_EQ(names.count(0u), 0u);
    for (int id = 0; id < textureCount; ++id)
        EXPECT_TRUE(glIsTexture(game.textures[id])) << "id " << id;
}

TEST_F(TextureLoading, LeavesTexture46BoundTexturingOffAndTightUnpacking) {
    EXPECT_EQ(GLuint(boundAfterLoading), game.textures[textureFloor]);
    EXPECT_EQ(alignmentAfterLoading, 1);
    EXPECT_FALSE(texturingAfterLoading);
    EXPECT_EQ(errorAfterLoading, GLenum(GL_NO_ERROR));
}

TEST_F(TextureLoading, SetsRepeatAndMipmapFilteringOnEveryTexture) {
    static const GLenum parameters[][2] = {{GL_TEXTURE_WRAP_S, GL_REPEAT}, {GL_TEXTURE_WRAP_T, GL_REPEAT},
                                           {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                           {GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR}};
    for (int id = 0; id < textureCount; ++id) {
        glBindTexture(GL_TEXTURE_2D, game.textures[id]);
        for (const auto& parameter : parameters) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, parameter[0], &value);
            EXPECT_EQ(GLenum(value), parameter[1]) << "id " << id << " parameter " << parameter[0];
        }
        GLint smallest = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &smallest);
        EXPECT_GT(smallest, 0) << "id " << id << " has no mipmap level 1";
    }
}

TEST_F(TextureLoading, UploadsColourImagesAsTheyAre) {
    for (int id = lastSpecialId + 1; id < textureCount; ++id) {
        Level level = levelZero(id);
        ASSERT_EQ(level.width, 2) << "id " << id;
        ASSERT_EQ(level.height, 2) << "id " << id;
        EXPECT_EQ(level.rgb, ownColour(id)) << "id " << id;
    }
}

// A 3 x 2 image, rows of 9 bytes, reaches GL as 4 x 2: each new pixel averages the
// three quarters of an old pixel width it covers, so the second row starts pure green,
// then one part green to two parts blue. Rows taken as padded to four bytes would
// start the second row three bytes late, at the first blue pixel. (The 2 x 2 images,
// rows of 6 bytes, show GL's own unpacking is tight.)
TEST_F(TextureLoading, ReadsRowsOfNineBytesTightlyPacked) {
    Level level = levelZero(oddRowsId);
    ASSERT_EQ(level.width, 4);
    ASSERT_EQ(level.height, 2);
    const Bytes expected = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0,
                            0, 255, 0, 0, 85, 170, 0, 0, 255, 0, 0, 255};
    EXPECT_EQ(level.rgb, expected);
}

// 5 x 4 goes to 4 x 4, only one side changing, which GLU alone would get wrong.
TEST_F(TextureLoading, ScalesOtherSizesWithoutLosingRows) {
    Level level = levelZero(flatId);
    ASSERT_EQ(level.width, 4);
    ASSERT_EQ(level.height, 4);
    for (int pixel = 0; pixel < 16; ++pixel)
        EXPECT_EQ(Bytes(level.rgb.begin() + pixel * 3, level.rgb.begin() + pixel * 3 + 3), flatPixel) << "pixel " << pixel;
}

// Red across and green down, each ramp scaled by the box filter's weights.
void expectScaledRamps(int id, const unsigned char* ramp4) {
    Level level = levelZero(id);
    ASSERT_EQ(level.width, 4);
    ASSERT_EQ(level.height, 4);
    Bytes expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            expected.insert(expected.end(), {ramp4[x], ramp4[y], 77});
    EXPECT_EQ(level.rgb, expected);
}

// 5 x 5 goes to 4 x 4: each new sample weighs the old ones by how much of them it covers.
TEST_F(TextureLoading, ScalesDownByTheBoxFiltersWeights) {
    expectScaledRamps(shrinkId, ramp5To4);
}

// 8 x 8 is a power of two already, but larger than the largest size GL reports.
TEST_F(TextureLoading, ClampsToTheLargestTextureSize) {
    expectScaledRamps(clampId, ramp8To4);
}

TEST_F(TextureLoading, WidensGreyImagesToGreyRgb) {
    static const struct {
        int id;
        const Bytes* grey;
    } cases[] = {{rawGreyId, &rawGrey}, {asciiGreyId, &asciiGrey}};
    for (const auto& c : cases) {
        Level level = levelZero(c.id);
        ASSERT_EQ(level.width, 2) << "id " << c.id;
        ASSERT_EQ(level.height, 2) << "id " << c.id;
        Bytes expected;
        for (unsigned char g : *c.grey)
            expected.insert(expected.end(), {g, g, g});
        EXPECT_EQ(level.rgb, expected) << "id " << c.id;
    }
}

TEST_F(TextureLoading, GivesUnreadableFilesThePlaceholderAndOneLineEach) {
    static const int unreadable[] = {missingId, bitmapId, emptyId};
    for (int id : unreadable) {
        SCOPED_TRACE(textureFiles[id]);
        expectPlaceholder(id);
        EXPECT_EQ(linesMentioning(std::string("\"") + textureFiles[id] + "\""), 1) << stderrText;
    }
    EXPECT_EQ(linesMentioning("The game looks for its images in the working directory."), 3) << stderrText;
    EXPECT_EQ(linesMentioning("Bitmaps not implemented"), 1) << stderrText;
    // A file that was read but holds no pixels is named as such, not as unreadable.
    EXPECT_EQ(linesMentioning(std::string("There are no pixels in the image \"") + textureFiles[emptyId] + "\""), 1)
        << stderrText;
    EXPECT_EQ(linesMentioning("Cannot read the image"), 2) << stderrText;
    int lines = 0;
    for (char c : stderrText)
        lines += c == '\n';
    EXPECT_EQ(lines, 4) << stderrText;
    // Each line the game adds starts with its name; only the reader's own refusal does not.
    EXPECT_EQ(linesStartingWith("quendra-burger: "), 3) << stderrText;
    EXPECT_EQ(linesStartingWith("Bitmaps not implemented"), 1) << stderrText;
}

TEST_F(TextureLoading, BindTextureTurnsTexturingOnBindsAndWhitens) {
    glColor4d(0.2, 0.3, 0.4, 0.5);
    bindTexture(textureBelt);
    GLint bound = 0;
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(GLuint(bound), game.textures[textureBelt]);
    for (float channel : colour)
        EXPECT_EQ(channel, 1.0f);
}

}  // namespace
