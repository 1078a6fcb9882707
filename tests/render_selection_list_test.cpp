// The selection pass drawn from its compiled display list gives the same hit records (count,
// names and depths, word for word) as the same pass drawn in immediate mode, over a grid of
// clicks across the whole window and every kind of scene: burgers at each stage, every topping,
// the scene spun, the camera moved, three burgers at once, mouse look and the overlay on or off.
// The fixed shapes, drawn into the pass when first met and from their kept lists after that,
// give the same records both ways.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "game/game_state.h"
#include "game/window_size.h"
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

// Lists asked for since the count was last cleared: a compiled pass asks for exactly one.
int listsAsked = 0;
GLuint countedList(GLsizei range) {
    ++listsAsked;
    return glGenLists(range);
}

// What one selection pass left: GL's count and the records it wrote.
struct Pass {
    int count = 0;
    std::vector<unsigned int> words;
    std::string console;
    int listsAsked = 0;
};

// The words that the count's records take, walked as GL wrote them.
std::vector<unsigned int> recordWords(int count) {
    const unsigned int* record = game.selectBuffer;
    for (int i = 0; i < count; ++i)
        record += 3 + record[0];
    const unsigned int* start = game.selectBuffer;
    return std::vector<unsigned int>(start, record);
}

std::string describe(const Pass& pass) {
    std::ostringstream text;
    text << pass.count << " records:";
    size_t at = 0;
    for (int i = 0; i < pass.count && at < pass.words.size(); ++i) {
        const unsigned int names = pass.words[at];
        text << " {" << names << " names, depth " << pass.words[at + 1] << ".." << pass.words[at + 2];
        for (unsigned int n = 0; n < names; ++n)
            text << ", " << pass.words[at + 3 + n];
        text << "}";
        at += 3 + names;
    }
    return text.str();
}

// One click's selection pass, the list compiled or refused; the hand and the slots as they were,
// so that a pick cannot change the scene for the next click.
Pass clickOnce(int x, int y, bool compiled) {
    const int tool = game.selectedTool;
    BurgerSlot slots[slotCount];
    std::copy(game.slots, game.slots + slotCount, slots);
    renderState.newSelectionList = compiled ? countedList : refuseList;
    listsAsked = 0;
    std::fill(game.selectBuffer, game.selectBuffer + selectBufferSize, 0xDEADBEEFu);
    Pass pass;
    pass.console = stdoutOf([&] {
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        showDisplayPass();
    });
    pass.count = game.hitCount;
    pass.listsAsked = listsAsked;
    pass.words = recordWords(std::max(0, game.hitCount));
    renderState.newSelectionList = glGenLists;
    game.selectedTool = tool;
    std::copy(slots, slots + slotCount, game.slots);
    return pass;
}

// [SECTION] Scenes

struct Scene {
    const char* what;
    double positions[slotCount];  // -1 for an empty slot
    bool toppings;                // every topping and the top bun on every burger
    double spin;
    int level;
    bool mouseLook;
    bool moved;                   // a camera low in front of the belt, looking at its middle
};

const Scene scenes[] = {
    {"the empty kitchen with the overlay", {-1, -1, -1}, false, 0, 1, false, false},
    {"the empty kitchen at level 3 with the crosshair", {-1, -1, -1}, false, 0, 3, true, false},
    {"a new burger in the hood", {0, -1, -1}, false, 0, 1, false, false},
    {"an open burger on the belt", {-1, 5, -1}, false, 0, 1, false, false},
    {"an open burger with every topping", {-1, -1, 8}, true, 0, 2, false, false},
    {"a closing box with every topping", {14.1, -1, -1}, true, 0, 1, false, false},
    {"a box tipping off the belt", {-1, 15, -1}, true, 0, 1, false, false},
    {"a box resting behind the belt", {-1, -1, 15.9}, true, 0, 1, false, false},
    {"three burgers at once", {2, 7.5, 14.1}, true, 0, 1, false, false},
    {"three burgers in the spun scene", {3, 6, 9}, true, 37, 2, false, false},
    {"three burgers through a moved camera with the crosshair", {4, 7, 10}, true, 0, 3, true, true},
};

void setUpScene(const Scene& s) {
    openTestWindowWithTextures();
    resetKitchenAndInput();
    for (int i = 0; i < slotCount; ++i) {
        const unsigned char on = s.toppings ? 1 : 0;
        game.slots[i] = BurgerSlot{s.positions[i], on, on, on, on, on, on};
    }
    game.sceneSpin = s.spin;
    game.level = s.level;
    game.mouseLook = s.mouseLook ? 1 : 0;  // the crosshair only; no passive handler is needed here
    if (s.moved) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 1.5, 6, 0, 0.3, 0, 0, 1, 0);
        glGetDoublev(GL_MODELVIEW_MATRIX, game.cameraMatrix);
    }
}

// The window pixel (origin top left) where a kitchen point shows in the scene as set up.
bool onScreen(double x, double y, double z, int& wx, int& wy) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
        glLoadMatrixd(game.cameraMatrix);
        glRotated(game.sceneSpin, 0, 1, 0);
        double modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double px = 0, py = 0, pz = 0;
    gluProject(x, y, z, modelview, projection, viewport, &px, &py, &pz);
    wx = static_cast<int>(px + 0.5);
    wy = viewport[3] - static_cast<int>(py + 0.5);
    return wx >= 0 && wx < windowWidth && wy >= 0 && wy < windowHeight && pz > 0 && pz < 1;
}

// Clicks every 25 pixels over the whole window, and a close grid of clicks over each burger
// and each tile, so that the named records are met at their edges too.
std::vector<std::pair<int, int>> clicksFor() {
    std::set<std::pair<int, int>> clicks;
    for (int y = 5; y < windowHeight; y += 25)
        for (int x = 5; x < windowWidth; x += 25)
            clicks.insert({x, y});
    std::vector<Vec> targets;
    for (int name = 3; name <= 8; ++name)
        targets.push_back(tileCentre(name));
    for (const BurgerSlot& slot : game.slots)
        if (slot.position >= 0)
            targets.push_back({slot.position - 7, 0.5, 0});
    for (const Vec& t : targets) {
        int cx = 0, cy = 0;
        if (!onScreen(t.x, t.y, t.z, cx, cy))
            continue;
        for (int dy = -24; dy <= 24; dy += 8)
            for (int dx = -24; dx <= 24; dx += 8)
                if (cx + dx >= 0 && cx + dx < windowWidth && cy + dy >= 0 && cy + dy < windowHeight)
                    clicks.insert({cx + dx, cy + dy});
    }
    return {clicks.begin(), clicks.end()};
}

class CompiledSelection : public testing::TestWithParam<Scene> {};

TEST_P(CompiledSelection, GivesTheHitRecordsOfTheImmediatePass) {
    const Scene& s = GetParam();
    setUpScene(s);
    const std::vector<std::pair<int, int>> clicks = clicksFor();
    int differing = 0, named = 0;
    std::set<unsigned int> namesSeen;
    // The fallback's line for the refused lists goes to standard error; it is not this test's concern.
    stderrOf([&] {
        for (const auto& click : clicks) {
            const auto& [x, y] = click;
            const Pass compiled = clickOnce(x, y, true);
            double compiledOverlay[32];
            std::copy(game.overlayProjection, game.overlayProjection + 16, compiledOverlay);
            std::copy(game.overlayModelview, game.overlayModelview + 16, compiledOverlay + 16);
            const Pass immediate = clickOnce(x, y, false);
            // Alike hits prove nothing unless the compiled pass really asked for its list. The fixed
            // shapes that a scene shows first get kept lists after its first click; from then on
            // a pass asks for its own list only.
            const bool first = &click == &clicks.front();
            const bool listsRight = first ? compiled.listsAsked >= 1 : compiled.listsAsked == 1;
            const bool same = listsRight && compiled.count == immediate.count &&
                              compiled.words == immediate.words && compiled.console == immediate.console &&
                              std::equal(compiledOverlay, compiledOverlay + 16, game.overlayProjection) &&
                              std::equal(compiledOverlay + 16, compiledOverlay + 32, game.overlayModelview);
            if (!same && ++differing <= 5)
                ADD_FAILURE() << s.what << ", click (" << x << ", " << y << "):\n  compiled  (" << compiled.listsAsked
                              << " lists asked) " << describe(compiled)
                              << " " << compiled.console << "\n  immediate " << describe(immediate) << " "
                              << immediate.console;
            for (size_t at = 0; at < immediate.words.size(); at += 3 + immediate.words[at])
                if (immediate.words[at] > 0) {
                    ++named;
                    namesSeen.insert(immediate.words[at + 3]);
                }
        }
    });
    EXPECT_EQ(differing, 0) << s.what << ": " << differing << " of " << clicks.size() << " clicks differ";
    // The grid must have met what the scene names: every tile not spun away, and each open burger.
    std::set<unsigned int> expected;
    if (!s.moved)
        expected = {3, 4, 5, 6, 7, 8};
    for (int i = 0; i < slotCount; ++i)
        if (s.positions[i] >= 0 && s.positions[i] < 14.25)
            expected.insert(static_cast<unsigned int>(i));
    for (unsigned int name : expected)
        EXPECT_EQ(namesSeen.count(name), 1u) << s.what << ": no click met name " << name;
    std::printf("[ FIGURE   ] %s, %s: %zu clicks, %d named records, all alike\n",
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), s.what, clicks.size(), named);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CompiledSelection, testing::ValuesIn(scenes), nameOfRow<Scene>);

// Display lists belong to their window's context: a second window must not call the first one's
// kept lists, which it does not have, but compile its own, and give the same records.
TEST(KeptShapes, ASecondWindowGetsListsOfItsOwn) {
    setUpScene(scenes[8]);  // three burgers with every topping
    const std::vector<std::pair<int, int>> clicks = clicksFor();
    std::vector<Pass> inFirst;
    stdoutOf([&] {
        for (const auto& [x, y] : clicks)
            inFirst.push_back(clickOnce(x, y, true));
    });
    const int first = glutGetWindow();
    glutInitWindowSize(windowWidth, windowHeight);
    const int second = glutCreateWindow("second window");
    setFixedGlState();
    resetKitchenAndInput();
    setUpScene(scenes[8]);
    int differing = 0, named = 0;
    stdoutOf([&] {
        for (size_t i = 0; i < clicks.size(); ++i) {
            const Pass pass = clickOnce(clicks[i].first, clicks[i].second, true);
            if (i == 0) {
                EXPECT_GT(pass.listsAsked, 1) << "the second window's first pass made no lists of its own";
            }
            differing += pass.words != inFirst[i].words || pass.count != inFirst[i].count;
            for (size_t at = 0; at < pass.words.size(); at += 3 + pass.words[at])
                named += pass.words[at] > 0;
        }
    });
    glutDestroyWindow(second);
    glutSetWindow(first);
    EXPECT_EQ(differing, 0) << differing << " of " << clicks.size() << " clicks differ in the second window";
    EXPECT_GT(named, 50) << "the clicks met too few named shapes to tell";
}

}  // namespace
