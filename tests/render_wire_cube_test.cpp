// The game's own wire cube against GLUT's, in a real window on the same Mesa: the same pixels and
// the same selection hits, placed as the display pass places the scene's cube.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "render/wire_cube.h"
#include "support/cube_placements.h"
#include "support/gl_window.h"
#include "support/program_run.h"
#include "support/window_pixels.h"

namespace {

using CubeDraw = void (*)(double);

void glutCube(double edge) {
    glutWireCube(edge);
}

using Placement = CubePlacement;

void place(const Placement& p) {
    placeSceneCube(p, startupCameraMatrix());
}

Image drawnPicture(const Placement& p, CubeDraw draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    place(p);
    draw(p.edge);
    glFinish();
    return backBufferImage();
}

int differingPixels(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb u = a.rgb(x, y), v = b.rgb(x, y);
            count += (u.r != v.r || u.g != v.g || u.b != v.b) ? 1 : 0;
        }
    return count;
}

int litPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.luminance(x, y) > 0 ? 1 : 0;
    return count;
}

// The hit records of a selection pass over one pixel at (x, y) from the top, as the game's pass
// makes them (a one-pixel pick region, the game's perspective through the fixed projection).
std::vector<GLuint> hitsAt(const Placement& p, CubeDraw draw, int x, int y) {
    GLuint buffer[256] = {};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glSelectBuffer(256, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
        glLoadIdentity();
        gluPickMatrix(x, viewport[3] - y, 1.0, 1.0, viewport);
        glMultMatrixd(projection);
        place(p);
        glPushName(7);
            draw(p.edge);
        glPopName();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> records;
    if (hits < 0)
        return {0xffffffffu};
    GLuint* record = buffer;
    for (GLint i = 0; i < hits; ++i) {
        const GLuint names = record[0];
        records.insert(records.end(), record, record + 3 + names);
        record += 3 + names;
    }
    return records;
}

class WireCube : public ::testing::TestWithParam<Placement> {
protected:
    void SetUp() override {
        openTestWindow();
        resetKitchenAndInput();
    }
};

TEST_P(WireCube, DrawsGlutsPixels) {
    const Placement& p = GetParam();
    const Image glut = drawnPicture(p, glutCube);
    const Image own = drawnPicture(p, drawGameWireCube);
    ASSERT_GT(litPixels(glut), 200) << "GLUT's cube is not in view";
    EXPECT_EQ(differingPixels(glut, own), 0);
    // The comparison can tell cubes apart: one turned half a degree further shows.
    Placement turned = p;
    turned.spin += 0.5;
    EXPECT_GT(differingPixels(glut, drawnPicture(turned, drawGameWireCube)), 0);
}

TEST_P(WireCube, GivesGlutsHits) {
    const Placement& p = GetParam();
    // Clicks on a coarse grid, and on every pixel the cube lights with its neighbours.
    const Image glutPicture = drawnPicture(p, glutCube);
    std::vector<std::pair<int, int>> clicks;
    for (int y = 2; y < 500; y += 6)
        for (int x = 1; x < 500; x += 6)
            clicks.push_back({x, y});
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            if (glutPicture.luminance(x, y) > 0 && (x + 3 * y) % 5 == 0)
                for (int dy : {-1, 0, 1})
                    for (int dx : {-1, 0, 1})
                        clicks.push_back({x + dx, y + dy});
    int hitPixels = 0;
    for (auto [x, y] : clicks) {
        const std::vector<GLuint> glut = hitsAt(p, glutCube, x, y);
        ASSERT_EQ(glut, hitsAt(p, drawGameWireCube, x, y)) << "at " << x << ", " << y;
        hitPixels += glut.empty() ? 0 : 1;
    }
    EXPECT_GT(hitPixels, 20) << "too few clicks hit the cube";
}

// The same cube drawn by the game offscreen (an EGL context with no display, in a program of its
// own with DISPLAY unset and the game's fixed GL state) gives GLUT's pixels in the window.
TEST_P(WireCube, DrawsGlutsPixelsOffscreenToo) {
    static const ProgramRun offscreen = runProgram({QUENDRA_CUBE_PROBE}, ".", {"DISPLAY"});
    ASSERT_EQ(offscreen.status, 0) << offscreen.errors;
    ASSERT_EQ(offscreen.errors, std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + "\n")
        << "the same Mesa offscreen as in the window";
    const size_t pictureSize = 3 * 500 * 500;
    ASSERT_EQ(offscreen.output.size(), pictureSize * cubePlacementCount);
    int index = 0;
    while (index < cubePlacementCount && cubePlacements[index].name != GetParam().name)
        ++index;
    ASSERT_LT(index, cubePlacementCount);
    Image own;
    own.ok = true;
    own.width = own.height = 500;
    own.channels = 3;
    own.samples.assign(offscreen.output.begin() + static_cast<long>(pictureSize * index),
                       offscreen.output.begin() + static_cast<long>(pictureSize * (index + 1)));
    const Image glut = drawnPicture(GetParam(), glutCube);
    ASSERT_GT(litPixels(glut), 200);
    EXPECT_EQ(differingPixels(glut, own), 0);
}

// Whatever follows the cube is lit as after GLUT's: the current normal and colour left alike.
TEST_P(WireCube, LeavesTheCurrentState) {
    const Placement& p = GetParam();
    GLfloat afterGlut[8], afterOwn[8];
    for (auto [draw, after] : {std::pair<CubeDraw, GLfloat*>{glutCube, afterGlut}, {drawGameWireCube, afterOwn}}) {
        place(p);
        glNormal3d(0.3, 0.4, 0.5);
        draw(p.edge);
        glGetFloatv(GL_CURRENT_NORMAL, after);
        glGetFloatv(GL_CURRENT_COLOR, after + 3);
        GLint arrays[2];
        glGetIntegerv(GL_VERTEX_ARRAY, &arrays[0]);
        glGetIntegerv(GL_NORMAL_ARRAY, &arrays[1]);
        after[7] = static_cast<GLfloat>(arrays[0] + 2 * arrays[1]);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(afterGlut[i], afterOwn[i]) << "state value " << i;
}

INSTANTIATE_TEST_SUITE_P(Placements, WireCube, ::testing::ValuesIn(cubePlacements, cubePlacements + cubePlacementCount),
                         [](const ::testing::TestParamInfo<CubePlacement>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
