// burger_models - the pieces of a burger in flat colours, from fixed points, so that a selection
// pass can keep each in a list of its own.
#include "render/burger_models.h"

#include <GL/gl.h>

#include <cmath>

#include "render/selection_list.h"

namespace {

// Angle steps in radians: pi/12, pi/8 and pi/4 with pi to twelve significant digits.
const double step24 = 0.26179938779916667;
const double step16 = 0.39269908169875;
const double step8 = 0.7853981633975;

const int maxRingPoints = 24;

// A ribbon of sauce on a 0..100 grid; even points along one edge, odd along the other.
const double sauceOutline[30][2] = {
    {13, 72}, {15, 84}, {20, 67}, {25, 92}, {28, 68}, {43, 90}, {36, 69}, {59, 88}, {42, 67}, {75, 80},
    {45, 61}, {84, 70}, {43, 55}, {83, 54}, {37, 50}, {74, 43}, {29, 44}, {65, 37}, {24, 33}, {57, 34},
    {26, 20}, {57, 29}, {36, 11}, {64, 26}, {57, 5},  {73, 28}, {78, 5},  {83, 31}, {88, 13}, {89, 26},
};

struct RingPrism {
    int points;
    double step;
    double radius;
    double oddScale;  // odd points lie this much further out
    double height;
    double colour[4];
};

const RingPrism pattyPrism = {24, step24, 0.7, 1, 0.2, {0.45, 0.191, 0.063, 1}};
const RingPrism lettucePrism = {16, step16, 0.6, 1.2, 0.03, {0, 1, 0, 1}};

struct PickleSlice {
    double x, y, z;
    double radius;
};

const PickleSlice pickleSlices[] = {{0.32, 0, 0.25, 0.2}, {-0.34, 0, 0.03, 0.22}, {0.28, 0, -0.3, 0.23}};

const double mayoColour[4] = {1, 1, 1, 1};
const double mustardColour[4] = {1, 1, 0, 1};
const double ketchupColour[4] = {1, 0, 0, 1};

const int bunRings = 10;

void drawPolygon(const double ring[][3], int count) {
    glBegin(GL_POLYGON);
        for (int j = 0; j < count; ++j)
            glVertex3dv(ring[j]);
    glEnd();
    separateShapes();
}

void drawStrip(const double ring[][3], int count) {
    glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < count; ++j)
            glVertex3dv(ring[j]);
    glEnd();
    separateShapes();
}

// One quad's corners, inside a glBegin(GL_QUADS) of the caller's.
void quadCorners(const double* a, const double* b, const double* c, const double* d) {
    glVertex3dv(a);
    glVertex3dv(b);
    glVertex3dv(c);
    glVertex3dv(d);
}

// Side quads between two rings of the same count, each point j joined to point j + 1, as one shape
// (quads drawn one by one lose hits in a compiled selection pass).
void drawBand(const double lower[][3], const double upper[][3], int count) {
    glBegin(GL_QUADS);
        for (int j = 0; j < count; ++j) {
            const int next = (j + 1) % count;
            quadCorners(lower[j], upper[j], upper[next], lower[next]);
        }
    glEnd();
    separateShapes();
}

// A ring of points at one height: point 0 on +x, the index running towards +z.
void buildRing(double ring[][3], int count, double step, double radius, double y) {
    for (int j = 0; j < count; ++j) {
        ring[j][0] = radius * std::cos(j * step);
        ring[j][1] = y;
        ring[j][2] = radius * std::sin(j * step);
    }
}

// Bottom cap, sides and top cap of two rings h apart.
void drawRingPrism(const RingPrism& prism) {
    double rings[2][maxRingPoints][3];
    for (int i = 0; i < 2; ++i) {
        buildRing(rings[i], prism.points, prism.step, prism.radius, i * prism.height);
        for (int j = 1; j < prism.points; j += 2) {
            rings[i][j][0] *= prism.oddScale;
            rings[i][j][2] *= prism.oddScale;
        }
    }
    glColor4dv(prism.colour);
    drawPolygon(rings[0], prism.points);
    drawBand(rings[0], rings[1], prism.points);
    drawPolygon(rings[1], prism.points);
}

}  // namespace

void drawPatty() {
    drawRingPrism(pattyPrism);
}

void drawLettuce() {
    drawRingPrism(lettucePrism);
}

void drawPickleSlice(double radius) {
    const RingPrism slice = {8, step8, radius, 1, 0.03, {0, 0.6, 0, 1}};
    drawRingPrism(slice);
}

void drawPickles() {
    for (const PickleSlice& slice : pickleSlices) {
        glPushMatrix();
            glTranslated(slice.x, slice.y, slice.z);
            drawPickleSlice(slice.radius);
        glPopMatrix();
    }
}

void drawSauceSplat(const double* colour) {
    const int count = 30;
    double rings[2][count][3];
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < count; ++k) {
            rings[i][k][0] = 0.01 * sauceOutline[k][0] - 0.5;
            rings[i][k][1] = 0.02 * i;
            rings[i][k][2] = 0.01 * sauceOutline[k][1] - 0.5;
        }
    glColor4dv(colour);
    drawStrip(rings[0], count);
    // Each point joins the one two places before it, along its edge; the first and last walls close the ends.
    glBegin(GL_QUADS);
        for (int m = 1; m <= count; ++m) {
            const int c = m == count ? count - 1 : m;
            const int p = m == 1 ? 0 : m - 2;
            quadCorners(rings[0][c], rings[1][c], rings[1][p], rings[0][p]);
        }
    glEnd();
    separateShapes();
    drawStrip(rings[1], count);
}

void drawMayo() {
    drawSauceSplat(mayoColour);
}

// Mustard and ketchup are turned so that sauces on one burger do not lie on top of each other.
void drawMustard() {
    glPushMatrix();
        glRotated(120, 0, 1, 0);
        drawSauceSplat(mustardColour);
    glPopMatrix();
}

void drawKetchup() {
    glPushMatrix();
        glRotated(240, 0, 1, 0);
        drawSauceSplat(ketchupColour);
    glPopMatrix();
}

// Rings rise along an elliptic profile to the rim; the white cut face closes the rim.
void drawBunHalf() {
    double rings[bunRings][maxRingPoints][3];
    for (int k = 1; k <= bunRings; ++k) {
        const double t = k * 0.09090909090909091;
        buildRing(rings[k - 1], maxRingPoints, step24, 0.9 * t, 0.9 * (0.7 - 0.7 * std::sqrt(1 - t * t)));
    }
    glColor4d(0.922, 0.438, 0.094, 1);
    drawPolygon(rings[0], maxRingPoints);
    for (int k = 1; k < bunRings; ++k)
        drawBand(rings[k - 1], rings[k], maxRingPoints);
    glColor4d(1, 1, 1, 1);
    drawPolygon(rings[bunRings - 1], maxRingPoints);
}
