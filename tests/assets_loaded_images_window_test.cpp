// The game's own 47 images loaded the way start-up loads them: no complaint on
// standard error, and every texture at its image's size with the image's pixels.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/texture_files.h"
#include "assets/textures.h"
#include "game/game_state.h"
#include "support/captured_output.h"
#include "support/gl_window.h"
#include "support/image.h"

namespace {

// Loads the game's textures once for the suite, keeping what the loading printed on standard error
// in this string, then compares the sizes and pixels OpenGL holds with the image files read
// separately. Both tests depend on the suite's set-up, which opens the window whose GL context the
// texture queries need.
std::string loadingMessages;

class LoadedImages : public testing::Test {
protected:
    static void SetUpTestSuite() { loadingMessages = stderrOf(openTestWindowWithTextures); }
};

TEST_F(LoadedImages, LoadWithoutAnyMessage) { EXPECT_EQ(loadingMessages, ""); }

TEST_F(LoadedImages, EveryTextureHoldsItsImage) {
    // With the default alignment of 4, a row whose width times 3 is no multiple of 4 would come
    // back padded and overrun a buffer sized from the file's samples.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int id = 0; id < textureCount; ++id) {
        std::string path = std::string(QUENDRA_TEXTURE_DIR) + "/" + textureFiles[id];
        const Image file = readPpmImage(path);
        ASSERT_TRUE(file.ok) << path;
        const int width = file.width, height = file.height;
        const std::vector<unsigned char>& expected = file.samples;

        GLint textureWidth = 0, textureHeight = 0;
        glBindTexture(GL_TEXTURE_2D, game.textures[id]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
        ASSERT_EQ(textureWidth, width) << path;
        ASSERT_EQ(textureHeight, height) << path;
        std::vector<unsigned char> held(expected.size());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, held.data());
        EXPECT_EQ(held, expected) << path;
    }
}

}  // namespace
