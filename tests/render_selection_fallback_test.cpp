// When the selection pass cannot be had from a display list (none is given, or GL flags an error
// while it is compiled), the pass is drawn in immediate mode instead: the same hit records as the
// compiled pass, and one line on standard error the first time only.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "input/handlers.h"
#include "loop/turn.h"
#include "render/display.h"
#include "render/selection_list.h"
#include "support/captured_output.h"
#include "support/gl_window.h"
#include "support/kitchen_places.h"
#include "support/row_name.h"

namespace {

GLuint refuseList(GLsizei) {
    return 0;
}

// An error left pending by earlier drawing, seen by the check after the compile.
GLuint listAfterAnError(GLsizei range) {
    glEnable(GL_TRIANGLES);  // not a capability: GL_INVALID_ENUM
    return glGenLists(range);
}

struct Pick {
    int count = 0;
    std::vector<unsigned int> words;
    std::string console;
    std::string errors;
};

Pick clickAt(int x, int y, GLuint (*lists)(GLsizei)) {
    renderState.newSelectionList = lists;
    std::fill(game.selectBuffer, game.selectBuffer + selectBufferSize, 0xDEADBEEFu);
    Pick pick;
    pick.errors = stderrOf([&] {
        pick.console = stdoutOf([&] {
            handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
            showDisplayPass();
        });
    });
    renderState.newSelectionList = glGenLists;
    pick.count = game.hitCount;
    const unsigned int* end = game.selectBuffer;
    for (int i = 0; i < game.hitCount; ++i)
        end += 3 + end[0];
    const unsigned int* start = game.selectBuffer;
    pick.words.assign(start, end);
    game.selectedTool = 0;
    return pick;
}

struct Failure {
    const char* what;
    GLuint (*lists)(GLsizei);
    const char* line;
};

const Failure failures[] = {
    {"no list given", refuseList, "quendra-burger: picking in immediate mode: no display list could be made\n"},
    {"an error while compiling", listAfterAnError,
     "quendra-burger: picking in immediate mode: the selection pass could not be compiled into a display list "
     "(GL error 0x0500)\n"},
};

// The window pixel (origin top left) of a kitchen point seen through the start-up camera.
void onScreen(double x, double y, double z, int& wx, int& wy) {
    double projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double px = 0, py = 0, pz = 0;
    gluProject(x, y, z, game.cameraMatrix, projection, viewport, &px, &py, &pz);
    wx = static_cast<int>(px + 0.5);
    wy = viewport[3] - static_cast<int>(py + 0.5);
}

class SelectionFallback : public testing::TestWithParam<Failure> {};

TEST_P(SelectionFallback, DrawsThePassInImmediateModeAndSaysSoOnce) {
    const Failure& f = GetParam();
    openTestWindowWithTextures();
    resetKitchenAndInput();
    game.slots[0] = BurgerSlot{5, 1, 1, 1, 1, 1, 1};
    renderState.selectionFallbackReported = false;
    // The lettuce tile, the burger at belt position 5 and the bare floor: named and unnamed records.
    int clicks[3][2] = {{0, 0}, {0, 0}, {250, 480}};
    onScreen(tileCentre(3).x, tileCentre(3).y, tileCentre(3).z, clicks[0][0], clicks[0][1]);
    onScreen(5 - 7, 0.5, 0, clicks[1][0], clicks[1][1]);
    int named = 0;
    for (int round = 0; round < 3; ++round)
        for (const auto& c : clicks) {
            const Pick compiled = clickAt(c[0], c[1], glGenLists);
            const Pick fallen = clickAt(c[0], c[1], f.lists);
            EXPECT_EQ(compiled.errors, "");
            EXPECT_EQ(fallen.count, compiled.count) << f.what << " at (" << c[0] << ", " << c[1] << ")";
            EXPECT_EQ(fallen.words, compiled.words) << f.what << " at (" << c[0] << ", " << c[1] << ")";
            EXPECT_EQ(fallen.console, compiled.console);
            const bool first = round == 0 && &c == &clicks[0];
            EXPECT_EQ(fallen.errors, first ? f.line : "") << f.what << ", round " << round;
            for (size_t at = 0; at < compiled.words.size(); at += 3 + compiled.words[at])
                named += compiled.words[at] > 0;
        }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the fallback left an error behind";
    EXPECT_GE(named, 6) << "the clicks met no named shape: alike hits would prove little";
}

INSTANTIATE_TEST_SUITE_P(Failures, SelectionFallback, testing::ValuesIn(failures), nameOfRow<Failure>);

}  // namespace
