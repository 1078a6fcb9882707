// burger_box - the clamshell box, its path along the belt and off it, and the burger inside.
#include "render/burger_box.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <iterator>

#include "game/belt.h"
#include "game/condiments.h"
#include "game/game_state.h"
#include "game/toppings.h"
#include "render/burger_models.h"
#include "render/selection_list.h"

namespace {

// The open tray: floor square at y = 0, rim square at y = 0.55.
const double trayFloor[4][3] = {{0.7, 0, 0.7}, {-0.7, 0, 0.7}, {-0.7, 0, -0.7}, {0.7, 0, -0.7}};
const double trayRim[4][3] = {{0.9, 0.55, 0.9}, {-0.9, 0.55, 0.9}, {-0.9, 0.55, -0.9}, {0.9, 0.55, -0.9}};

const double lidOpen = 110;

struct ToppingLayer {
    int pickName;  // of the topping's palette tile
    void (*draw)();
    double thickness;
};

// Each topping's layer by its pick name; the stack takes them in the rules' flag order, each layer
// flush on the one below.
constexpr ToppingLayer toppingLayers[] = {
    {pickLettuce, drawLettuce, 0.03}, {pickPickles, drawPickles, 0.03}, {pickMayo, drawMayo, 0.02},
    {pickMustard, drawMustard, 0.02}, {pickKetchup, drawKetchup, 0.02},
};

constexpr bool eachToppingHasOneLayer() {
    for (int name = pickLettuce; name <= pickKetchup; ++name) {
        int rows = 0;
        for (const ToppingLayer& layer : toppingLayers)
            rows += layer.pickName == name;
        if (rows != 1)
            return false;
    }
    return std::size(toppingLayers) == toppingCount;
}
static_assert(eachToppingHasOneLayer(), "one layer for each topping's pick name");

const ToppingLayer& layerOf(int pickName) {
    for (const ToppingLayer& layer : toppingLayers)
        if (layer.pickName == pickName)
            return layer;
    return toppingLayers[0];  // not reached: the rows hold every topping's pick name
}

// The stretches of the box's path, each placing the box and returning the lid angle: along the
// belt, lid closing, the backward swing, resting behind, sliding away.
double alongTheBelt(double p) {
    glTranslated(p - 7, 0, 0);
    return lidOpen;
}

double closingTheLid(double p) {
    glTranslated(7, 0, 0);
    return lidOpen - 440 * (p - 14);
}

double swingingBack(double p) {
    const double d = 120 * (p - 14.25);
    glTranslated(7, 0, -2.5);
    glRotated(-d, 1, 0, 0);
    glRotated(d, 0, 0, 1);
    glTranslated(0, 0, 2.5);
    return 0;
}

double restingBehind(double) {
    glTranslated(7, 0, -5);
    glRotated(180, 0, 1, 0);
    return 0;
}

double slidingAway(double p) {
    glTranslated(7, 0, 11 - p);
    glRotated(180, 0, 1, 0);
    return 0;
}

struct PathStretch {
    double start;  // the stretch runs from here to the next one's start
    double (*place)(double p);
};

const PathStretch beltPath[] = {
    {-HUGE_VAL, alongTheBelt}, {14, closingTheLid}, {14.25, swingingBack}, {15.75, restingBehind},
    {judgePosition, slidingAway},
};

// Places the box for its position and returns the lid angle there.
double placeOnBeltPath(double p) {
    for (std::size_t i = std::size(beltPath); i-- > 0;)
        if (p >= beltPath[i].start)
            return beltPath[i].place(p);
    return 0;  // only a NaN position is in no stretch
}

// Under the slot's pick name, so that a click on the burger reaches that slot.
void drawBurgerStack(int slotIndex) {
    const BurgerSlot& slot = game.slots[slotIndex];
    glTranslated(0, 0.01, 0);
    glPushName(slotIndex);
        drawFixedShape(drawBunHalf);
        glTranslated(0, 0.35, 0);
        drawFixedShape(drawPatty);
        glTranslated(0, 0.2, 0);
        for (int i = 0; i < toppingCount; ++i) {
            if (slot.*toppings[i].onBurger) {
                const ToppingLayer& layer = layerOf(toppings[i].pickName);
                drawFixedShape(layer.draw);
                glTranslated(0, layer.thickness, 0);
            }
        }
        if (slot.topBun) {
            glTranslated(0, 0.35, 0);
            glRotated(180, 1, 0, 0);
            drawFixedShape(drawBunHalf);
        }
    glPopName();
}

}  // namespace

void drawBoxHalf() {
    glBegin(GL_QUADS);
        glColor4d(1, 0.8, 0, 1);
        for (const double* corner : trayFloor)
            glVertex3dv(corner);
    glEnd();
    // Sides +z, -x, -z, +x, each a little darker.
    double red = 1;
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        red -= 0.05;
        glColor4d(red, 0.8, 0, 1);
        glBegin(GL_QUADS);
            glVertex3dv(trayFloor[i]);
            glVertex3dv(trayRim[i]);
            glVertex3dv(trayRim[next]);
            glVertex3dv(trayFloor[next]);
        glEnd();
    }
}

// The lid is the tray upside down, hinged on the top edge of the lower half's -z side.
void drawBox(double lidAngle) {
    drawFixedShape(drawBoxHalf);
    glPushMatrix();
        glTranslated(0, 0.55, -0.9);
        glRotated(-lidAngle, 1, 0, 0);
        glRotated(180, 0, 0, 1);
        glTranslated(0, -0.55, 0.9);
        drawFixedShape(drawBoxHalf);
    glPopMatrix();
}

void drawBurgerSlot(int slotIndex) {
    const double lidAngle = placeOnBeltPath(game.slots[slotIndex].position);
    drawBox(lidAngle);
    if (lidAngle > 0)  // a shut box shows no burger and carries no name
        drawBurgerStack(slotIndex);
}
