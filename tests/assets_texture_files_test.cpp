// The table of image files against the names the game has always read, written out here as data of
// the test's own: a table that is only looked up through itself cannot show two names swapped.
#include <gtest/gtest.h>

#include <string>

#include "assets/texture_files.h"

namespace {

const char* const literalNames[] = {
    "text-0.ppm", "text-1.ppm", "text-2.ppm", "text-3.ppm", "text-4.ppm",       // 0-4
    "text-5.ppm", "text-6.ppm", "text-7.ppm", "text-8.ppm", "text-9.ppm",       // 5-9
    "text-space.ppm",                                                           // 10
    "text-A.ppm", "text-B.ppm", "text-C.ppm", "text-D.ppm", "text-E.ppm",       // 11-15
    "text-F.ppm", "text-G.ppm", "text-H.ppm", "text-I.ppm", "text-J.ppm",       // 16-20
    "text-K.ppm", "text-L.ppm", "text-M.ppm", "text-N.ppm", "text-O.ppm",       // 21-25
    "text-P.ppm", "text-Q.ppm", "text-R.ppm", "text-S.ppm", "text-T.ppm",       // 26-30
    "text-U.ppm", "text-V.ppm", "text-W.ppm", "text-X.ppm", "text-Y.ppm",       // 31-35
    "text-Z.ppm",                                                               // 36
    "check.ppm",                                                                // 37
    "lettuce.ppm", "pickles.ppm", "mayo.ppm", "mustard.ppm", "ketchup.ppm",     // 38-42
    "bun.ppm",                                                                  // 43
    "belt.ppm", "metal.ppm", "floor.ppm",                                       // 44-46
};

static_assert(sizeof literalNames / sizeof literalNames[0] == 47, "47 names");

TEST(TextureFiles, EachIdNamesItsFile) {
    ASSERT_EQ(textureCount, 47);
    for (int id = 0; id < textureCount; ++id)
        EXPECT_STREQ(textureFiles[id], literalNames[id]) << "texture " << id;
}

// The ids the drawing code names stand where the table has their files.
TEST(TextureFiles, NamedIdsPointAtTheirFiles) {
    const struct {
        int id;
        const char* file;
    } named[] = {{glyphBlank, "text-space.ppm"}, {glyphLetterA, "text-A.ppm"},  {glyphCheck, "check.ppm"},
                 {paletteTexture(pickLettuce), "lettuce.ppm"}, {paletteTexture(pickPickles), "pickles.ppm"},
                 {paletteTexture(pickMayo), "mayo.ppm"},       {paletteTexture(pickMustard), "mustard.ppm"},
                 {paletteTexture(pickKetchup), "ketchup.ppm"}, {paletteTexture(pickTopBun), "bun.ppm"},
                 {textureBun, "bun.ppm"},                      {textureBelt, "belt.ppm"},
                 {textureMetal, "metal.ppm"},                  {textureFloor, "floor.ppm"}};
    for (const auto& n : named)
        EXPECT_STREQ(textureFiles[n.id], n.file) << "texture " << n.id;
}

}  // namespace
