// Mouse look switched by the space key in the real window: what the toolkit and the X server
// show afterwards, the cursor, the real pointer, and whether pointer motion still reaches the game.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "app/callbacks.h"
#include "game/game_state.h"
#include "input/handlers.h"
#include "render/perspective.h"
#include "support/captured_output.h"
#include "support/gl_window.h"
#include "support/window_pixels.h"

namespace {

// Moves the real pointer and lets the toolkit handle the motion it causes: the server's report
// of the move is queued once the move is done, and a few turns deliver it.
void movePointer(int x, int y) {
    moveRealPointer(x, y);
    int atX = -1, atY = -1;
    realPointer(atX, atY);
    ASSERT_EQ(atX, x);
    ASSERT_EQ(atY, y);
    for (int i = 0; i < 3; ++i)
        glutMainLoopEvent();
}

// The toolkit wants a display handler; nothing here is looked at on the screen.
void drawNothing() {}

void pressSpace() {
    stdoutOf([] { handleKeyDown(' ', 0, 0); });
}

class MouseLook : public testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        registerCallbacks();  // the game's own, as start-up registers them
        glutDisplayFunc(drawNothing);
        resetKitchenAndInput();
        glutSetCursor(GLUT_CURSOR_LEFT_ARROW);
        movePointer(40, 60);
    }
    void TearDown() override { resetKitchenAndInput(); }
};

TEST_F(MouseLook, OnHidesTheCursorWarpsThePointerToTheCentreAndListensToIt) {
    pressSpace();
    ASSERT_EQ(game.mouseLook, 1);
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE);
    int x = -1, y = -1;
    realPointer(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 250);
    movePointer(300, 220);
    EXPECT_TRUE(pumpUntil([] { return game.lookPointerX == 300 && game.lookPointerY == 220; }))
        << "the passive motion handler never saw the pointer at (300, 220)";
}

TEST_F(MouseLook, OffShowsTheArrowAndNoLongerListensToThePointer) {
    pressSpace();
    movePointer(300, 220);
    ASSERT_TRUE(pumpUntil([] { return game.lookPointerX == 300; }));
    pressSpace();
    ASSERT_EQ(game.mouseLook, 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_LEFT_ARROW);
    movePointer(120, 410);
    // The same move reached the handler while mouse look was on; now nothing may change.
    pumpUntil([] { return game.lookPointerX != 300 || game.lookPointerY != 220; }, 200);
    EXPECT_EQ(game.lookPointerX, 300);
    EXPECT_EQ(game.lookPointerY, 220);
    int x = -1, y = -1;
    realPointer(x, y);
    EXPECT_EQ(x, 120) << "switching off must not warp the pointer";
    EXPECT_EQ(y, 410);
}

TEST_F(MouseLook, OnAgainHidesTheCursorAndWarpsOnceMore) {
    pressSpace();
    pressSpace();
    movePointer(10, 490);
    pressSpace();
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE);
    int x = -1, y = -1;
    realPointer(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 250);
}

// Waits until the toolkit reports the window at that size.
bool resizeWindow(int width, int height) {
    glutReshapeWindow(width, height);
    return pumpUntil([=] { return glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height; });
}

// The centre and the projection belong to the window the game opens, not to the one the player
// has made of it: a window resized to 420 x 260 holds the pointer at (250, 250) all the same, and
// the perspective keeps aspect 1.
TEST_F(MouseLook, AResizedWindowKeepsTheCentreAndTheAspect) {
    ASSERT_TRUE(resizeWindow(420, 260)) << "the window was not resized";
    pressSpace();
    int x = -1, y = -1;
    realPointer(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 250);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
        glLoadIdentity();
        multiplyPerspective();
        double projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const double focal = 1.7320508075688772;  // 1 / tan(30 degrees): x and y alike at aspect 1
    EXPECT_NEAR(projection[0], focal, 1e-6);  // GL keeps floats
    EXPECT_NEAR(projection[5], focal, 1e-6);
    pressSpace();
    EXPECT_TRUE(resizeWindow(500, 500)) << "the window was not given its size back";
}

}  // namespace
