// The warm-up drawn once at start-up, in a real window: it prints nothing, leaves the game's
// record byte for byte and the GL state as they were, shows nothing (no swap, the back buffer
// cleared after), and the frame drawn after it is the one that would have been drawn without it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "loop/turn.h"
#include "render/display.h"
#include "support/captured_output.h"
#include "support/game_state_diff.h"
#include "support/gl_window.h"
#include "support/window_pixels.h"

namespace {

// The GL state that the game's frames rely on, read back.
struct GlState {
    GLint matrixMode, renderMode, texture, blendSource, blendDestination, depthFunction, shadeModel;
    GLint viewport[4];
    GLdouble modelview[16], projection[16];
    GLfloat colour[4], clearColour[4];
    std::vector<GLboolean> enabled;
};

const GLenum capabilities[] = {GL_LIGHTING, GL_LIGHT0,      GL_LIGHT1, GL_LIGHT2,      GL_COLOR_MATERIAL,
                               GL_BLEND,    GL_DEPTH_TEST,  GL_TEXTURE_2D, GL_CULL_FACE};

GlState readGlState() {
    GlState s;
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_RENDER_MODE, &s.renderMode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
    glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunction);
    glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColour);
    for (GLenum capability : capabilities)
        s.enabled.push_back(glIsEnabled(capability));
    return s;
}

void expectSameGlState(const GlState& a, const GlState& b) {
    EXPECT_EQ(a.matrixMode, b.matrixMode);
    EXPECT_EQ(a.renderMode, b.renderMode);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.blendSource, b.blendSource);
    EXPECT_EQ(a.blendDestination, b.blendDestination);
    EXPECT_EQ(a.depthFunction, b.depthFunction);
    EXPECT_EQ(a.shadeModel, b.shadeModel);
    EXPECT_EQ(std::memcmp(a.viewport, b.viewport, sizeof a.viewport), 0);
    EXPECT_EQ(std::memcmp(a.modelview, b.modelview, sizeof a.modelview), 0) << "the modelview matrix";
    EXPECT_EQ(std::memcmp(a.projection, b.projection, sizeof a.projection), 0) << "the projection matrix";
    EXPECT_EQ(std::memcmp(a.colour, b.colour, sizeof a.colour), 0) << "the current colour";
    EXPECT_EQ(std::memcmp(a.clearColour, b.clearColour, sizeof a.clearColour), 0);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

bool samePicture(const Image& a, const Image& b, int& differing) {
    differing = 0;
    for (size_t i = 0; i + 2 < a.samples.size() && i + 2 < b.samples.size(); i += 3)
        differing += a.samples[i] != b.samples[i] || a.samples[i + 1] != b.samples[i + 1] ||
                     a.samples[i + 2] != b.samples[i + 2];
    return differing == 0 && a.ok && b.ok && a.samples.size() == b.samples.size();
}

// A game under way, with a pick just resolved, so that every part of the record holds something.
void setGameUnderWay() {
    resetKitchenAndInput();
    game.level = 2;
    game.sceneSpin = 17.5;
    game.score = 250;
    game.slots[1] = BurgerSlot{6.25, 1, 0, 1, 0, 0, 0};
    game.selectedTool = 6;
    game.hitCount = 2;
    for (int i = 0; i < 8; ++i)
        game.selectBuffer[i] = 1000u + i;
    game.boardGrid[5] = 17;
}

TEST(WarmUp, LeavesRecordGlStateAndWindowAsTheyWereAndPrintsNothing) {
    openTestWindowWithTextures();
    setGameUnderWay();
    showDisplayPass();
    const Image shown = windowImage();
    // Something in the same colour as the warm-up's cleared buffer would hide a missing clear.
    glColor4d(0.3, 0.6, 0.9, 0.75);

    static GameState before;
    std::memcpy(static_cast<void*>(&before), &game, sizeof game);
    const GlState glBefore = readGlState();
    std::string printed;
    const std::string complaints = stderrOf([&printed] { printed = stdoutOf([] { warmUpDrawing(); }); });

    EXPECT_EQ(printed, "");
    EXPECT_EQ(complaints, "");
    EXPECT_EQ(differingFields(game, before), "");
    EXPECT_EQ(std::memcmp(&game, &before, sizeof game), 0) << "the record differs somewhere, padding included";
    expectSameGlState(readGlState(), glBefore);

    // Nothing shown: the window still holds the last frame, and the back buffer is cleared.
    int differing = 0;
    EXPECT_TRUE(samePicture(windowImage(), shown, differing)) << differing << " pixels changed on screen";
    const Image back = backBufferImage();
    int drawn = 0;
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x) {
            const Rgb p = back.rgb(x, y);
            drawn += p.r != 0 || p.g != 0 || p.b != 0;
        }
    EXPECT_EQ(drawn, 0) << "pixels left in the back buffer";

    // The next frame is the same picture as the one before the warm-up.
    showDisplayPass();
    EXPECT_TRUE(samePicture(windowImage(), shown, differing)) << differing << " pixels differ in the next frame";
}

}  // namespace
