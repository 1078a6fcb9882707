// The GL context with no display: made with DISPLAY unset, a compatibility profile with depth,
// selection mode, pixels read back the right way up; where EGL has no vendor, one line and status 2.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "offscreen/offscreen_context.h"
#include "support/program_run.h"

namespace {

const int width = 64, height = 48;

class OffscreenContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        opened = openOffscreenContext(width, height);
    }
    // The context is left to the process's end: closing it unloads the driver, whose own leaks
    // the sanitizer build then cannot tell by their library.
    void SetUp() override { ASSERT_TRUE(opened); }
    static bool opened;
};

bool OffscreenContextTest::opened = false;

// A quad over the given window rectangle (x, y from the bottom left) at depth z in [-1, 1].
void quad(double x0, double y0, double x1, double y1, double z) {
    glBegin(GL_QUADS);
        glVertex3d(x0, y0, z);
        glVertex3d(x1, y0, z);
        glVertex3d(x1, y1, z);
        glVertex3d(x0, y1, z);
    glEnd();
}

void windowProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);  // z = 1 nearest
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<unsigned char> frame() {
    std::vector<unsigned char> rgb(3 * width * height);
    readOffscreenFrame(rgb.data());
    return rgb;
}

std::vector<int> pixel(const std::vector<unsigned char>& rgb, int x, int yFromTop) {
    const unsigned char* p = &rgb[3 * (yFromTop * width + x)];
    return {p[0], p[1], p[2]};
}

TEST_F(OffscreenContextTest, IsACompatibilityProfile) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("Compatibility Profile"), std::string::npos) << version;
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
}

// A red quad in the top left quarter: read back, the first rows hold it; the bottom rows do not.
TEST_F(OffscreenContextTest, ReadsBackTopRowFirst) {
    windowProjection();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3d(1, 0, 0);
    quad(0, height / 2, width / 2, height, 0);
    const std::vector<unsigned char> rgb = frame();
    EXPECT_EQ(pixel(rgb, 0, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(rgb, width / 2 - 1, height / 2 - 1), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(rgb, width / 2, 0), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(rgb, 0, height / 2), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(rgb, width - 1, height - 1), (std::vector<int>{0, 0, 255}));
}

// The nearer quad wins whichever is drawn first: the surface has a depth buffer.
TEST_F(OffscreenContextTest, HasDepth) {
    windowProjection();
    glEnable(GL_DEPTH_TEST);
    for (bool nearFirst : {true, false}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < 2; ++i) {
            const bool nearOne = (i == 0) == nearFirst;
            glColor3d(nearOne ? 0 : 1, nearOne ? 1 : 0, 0);
            quad(0, 0, width, height, nearOne ? 0.5 : -0.5);
        }
        EXPECT_EQ(pixel(frame(), width / 2, height / 2), (std::vector<int>{0, 255, 0})) << nearFirst;
    }
    glDisable(GL_DEPTH_TEST);
}

// A one-pixel pick region over a named quad: one hit with its name; beside it, none.
TEST_F(OffscreenContextTest, SelectsThroughAPickRegion) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int x : {10, 50}) {
        GLuint buffer[16] = {};
        glSelectBuffer(16, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPickMatrix(x, 20, 1, 1, viewport);
        glOrtho(0, width, 0, height, 1, -1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushName(42);
            quad(0, 0, 30, height, 0);
        glPopName();
        const GLint hits = glRenderMode(GL_RENDER);
        if (x < 30) {
            ASSERT_EQ(hits, 1);
            EXPECT_EQ(buffer[0], 1u);
            EXPECT_EQ(buffer[3], 42u);
        } else {
            EXPECT_EQ(hits, 0);
        }
    }
}

// Without an EGL vendor library there is no context: one line that says so, and status 2.
TEST(OffscreenContextMissing, SaysSoAndFails) {
    const ProgramRun run = runProgram({QUENDRA_CONTEXT_PROBE}, ".",
                                      {"DISPLAY", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl-vendor.json"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "quendra-burger: no offscreen GL context: the platform is not offered (EGL's surfaceless "
                          "platform, from Mesa's libegl-mesa0)\n");
}

// The same probe with Mesa's vendor, DISPLAY unset: the context is had.
TEST(OffscreenContextMissing, IsHadWithMesasVendor) {
    const ProgramRun run = runProgram({QUENDRA_CONTEXT_PROBE}, ".", {"DISPLAY"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("Compatibility Profile"), std::string::npos) << run.output;
}

}  // namespace
