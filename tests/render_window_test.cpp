// The kitchen drawn into a real window: GL state after each drawing step, what lands on which
// pixel from the start-up camera, the vertices the models send (GL feedback), the belt path,
// and picks made through the real display pass.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "render/board_panels.h"
#include "render/burger_box.h"
#include "render/burger_models.h"
#include "render/display.h"
#include "render/fixtures.h"
#include "support/gl_window.h"

// Last: Xlib defines macros that clash with names in the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// [SECTION] Known-colour textures

struct Rgb {
    int r, g, b;
};

const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0}, cyan{0, 255, 255},
    magenta{255, 0, 255}, orange{255, 128, 0}, violet{128, 0, 255}, sky{0, 128, 255}, lime{128, 255, 0},
    pink{255, 0, 128}, spring{0, 255, 128}, black{0, 0, 0};

// The crosshair's (0.5, 1, 0) lit from the front: red and green both rise, green saturates.
const Rgb crosshairColour{163, 255, 0};

struct TestImage {
    int id;
    Rgb first, second;  // a two-texel image, side by side or stacked
    bool stacked;       // second texel below the first (t = 0.5 to 1) rather than right of it
};

// Floor and belt are split in s so that the repeat count shows; glyph 4 is split in t so that
// an upside-down glyph shows. Every other id is one flat colour.
const TestImage testImages[] = {
    {38, red, red, false},        {39, green, green, false},   {40, blue, blue, false},
    {41, yellow, yellow, false},  {42, cyan, cyan, false},     {43, magenta, magenta, false},
    {44, orange, pink, false},    {45, violet, violet, false}, {46, sky, lime, false},
    {glyphBlank, spring, spring, false}, {glyphCheck, red, red, false}, {1, green, green, false},
    {2, blue, blue, false},       {3, yellow, yellow, false},  {4, pink, lime, true},
    {5, cyan, cyan, false},
};

const Rgb otherImageColour = orange;

void uploadImage(unsigned int name, Rgb first, Rgb second, bool stacked) {
    const unsigned char texels[6] = {
        static_cast<unsigned char>(first.r),  static_cast<unsigned char>(first.g),
        static_cast<unsigned char>(first.b),  static_cast<unsigned char>(second.r),
        static_cast<unsigned char>(second.g), static_cast<unsigned char>(second.b)};
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, stacked ? 1 : 2, stacked ? 2 : 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
}

// The window with the game's fixed GL state, every TextureId holding a known image.
void openWindowWithTestImages() {
    static bool done = false;
    openTestWindow();
    if (done)
        return;
    glGenTextures(textureCount, game.textures);
    for (int id = 0; id < textureCount; ++id)
        uploadImage(game.textures[id], otherImageColour, otherImageColour, false);
    for (const TestImage& image : testImages)
        uploadImage(game.textures[image.id], image.first, image.second, image.stacked);
    glBindTexture(GL_TEXTURE_2D, 0);
    done = true;
}

// [SECTION] Board pattern: blank everywhere but marked cells at the corners and near the middle.

struct MarkedCell {
    int row, column;
    GlyphCode code;
    Rgb colour;
};

const MarkedCell markedCells[] = {
    {0, 0, glyphCheck, red}, {0, 15, 1, green}, {10, 0, 2, blue}, {10, 15, 3, yellow}, {5, 7, 4, pink},
};

void fillTestBoard() {
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardStride; ++c)
            game.boardGrid[r * boardStride + c] = c < boardColumns ? glyphBlank : 5;  // 5 must never show
    for (const MarkedCell& cell : markedCells)
        game.boardGrid[cell.row * boardStride + cell.column] = cell.code;
}

// The colour a cell shows in its upper half; only glyph 4 shows another colour in its lower half.
Rgb cellColour(int row, int column) {
    for (const MarkedCell& cell : markedCells)
        if (cell.row == row && cell.column == column)
            return cell.colour;
    return spring;
}

void resetGame() {
    resetKitchen();
    fillTestBoard();
}

// [SECTION] Pixels

Rgb pixelAt(double x, double y) {
    unsigned char rgb[3];
    readPixel(static_cast<int>(x), static_cast<int>(y), rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Lighting scales a texture's colour; what stays is its hue, compared after scaling the brightest channel to 1.
bool sameHue(Rgb pixel, Rgb expected) {
    const int pixelMax = std::max({pixel.r, pixel.g, pixel.b});
    const int expectedMax = std::max({expected.r, expected.g, expected.b});
    if (expectedMax == 0 || pixelMax < 24)
        return expectedMax == 0 && pixelMax < 24;
    const double channels[3][2] = {{double(pixel.r), double(expected.r)},
                                   {double(pixel.g), double(expected.g)},
                                   {double(pixel.b), double(expected.b)}};
    for (const auto& channel : channels)
        if (std::fabs(channel[0] / pixelMax - channel[1] / expectedMax) > 0.12)
            return false;
    return true;
}

// Window position of a world point through the current modelview matrix and the start-up projection.
void project(const double point[3], double window[3]) {
    double modelview[16], projection[16];
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(point[0], point[1], point[2], modelview, projection, viewport, &window[0], &window[1], &window[2]);
}

// Starts a frame as the display pass does: cleared, the camera of start-up, no spin.
void beginCameraFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixd(game.cameraMatrix);
}

struct WorldProbe {
    const char* what;
    double point[3];
    Rgb colour;
};

void expectProbes(const std::vector<WorldProbe>& probes) {
    for (const WorldProbe& probe : probes) {
        double window[3];
        project(probe.point, window);
        ASSERT_TRUE(window[0] >= 0 && window[0] < 500 && window[1] >= 0 && window[1] < 500) << probe.what;
        const Rgb pixel = pixelAt(window[0], window[1]);
        EXPECT_TRUE(sameHue(pixel, probe.colour))
            << probe.what << " at window (" << window[0] << ", " << window[1] << ") shows " << describe(pixel)
            << ", expected the hue of " << describe(probe.colour);
    }
}

// [SECTION] GL feedback capture

struct Vertex {
    double x, y, z;
    double colour[4];
};

struct Primitive {
    std::vector<Vertex> vertices;
};

const double feedbackHalfSize = 12;  // an orthographic box of 24 units maps window coordinates back to objects

Vertex decodeVertex(const float* values) {
    const double scale = 2 * feedbackHalfSize / 500;
    Vertex v;
    v.x = values[0] * scale - feedbackHalfSize;
    v.y = values[1] * scale - feedbackHalfSize;
    v.z = feedbackHalfSize * (1 - 2 * double(values[2]));
    for (int i = 0; i < 4; ++i)
        v.colour[i] = values[3 + i];
    return v;
}

std::vector<Primitive> parseFeedback(const std::vector<float>& buffer, int count) {
    const int vertexSize = 7;  // GL_3D_COLOR in RGBA mode
    std::vector<Primitive> primitives;
    int i = 0;
    while (i < count) {
        const int token = static_cast<int>(buffer[i++]);
        int vertices = 0;
        if (token == GL_POLYGON_TOKEN)
            vertices = static_cast<int>(buffer[i++]);
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            vertices = 2;
        else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                 token == GL_COPY_PIXEL_TOKEN)
            vertices = 1;
        else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        Primitive primitive;
        for (int k = 0; k < vertices; ++k, i += vertexSize)
            primitive.vertices.push_back(decodeVertex(&buffer[i]));
        primitives.push_back(primitive);
    }
    return primitives;
}

// Everything that draw sends, in object coordinates of an identity modelview, with unlit colours.
std::vector<Primitive> capture(const std::function<void()>& draw) {
    std::vector<float> buffer(400000);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
        glLoadIdentity();
        glOrtho(-feedbackHalfSize, feedbackHalfSize, -feedbackHalfSize, feedbackHalfSize, -feedbackHalfSize,
                feedbackHalfSize);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
            glLoadIdentity();
            glDisable(GL_LIGHTING);
                glFeedbackBuffer(static_cast<int>(buffer.size()), GL_3D_COLOR, buffer.data());
                glRenderMode(GL_FEEDBACK);
                draw();
                const int count = glRenderMode(GL_RENDER);
            glEnable(GL_LIGHTING);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    EXPECT_GE(count, 0) << "feedback buffer overflow";
    return parseFeedback(buffer, count);
}

std::vector<Vertex> allVertices(const std::vector<Primitive>& primitives) {
    std::vector<Vertex> vertices;
    for (const Primitive& p : primitives)
        vertices.insert(vertices.end(), p.vertices.begin(), p.vertices.end());
    return vertices;
}

bool sameColour(const Vertex& v, const double colour[4]) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(v.colour[i] - colour[i]) > 0.003)
            return false;
    return true;
}

std::vector<Vertex> verticesOfColour(const std::vector<Vertex>& vertices, const double colour[4]) {
    std::vector<Vertex> found;
    for (const Vertex& v : vertices)
        if (sameColour(v, colour))
            found.push_back(v);
    return found;
}

struct Point {
    double x, y, z;
};

const double pointTolerance = 2e-4;

bool near(const Vertex& v, const Point& p) {
    return std::fabs(v.x - p.x) < pointTolerance && std::fabs(v.y - p.y) < pointTolerance &&
           std::fabs(v.z - p.z) < pointTolerance;
}

// Every captured vertex is one of the expected points, and every expected point was sent.
void expectSamePointSet(const std::vector<Vertex>& vertices, const std::vector<Point>& expected,
                        const std::string& what) {
    ASSERT_FALSE(vertices.empty()) << what << " sent no vertex";
    for (const Vertex& v : vertices) {
        bool found = false;
        for (const Point& p : expected)
            found = found || near(v, p);
        EXPECT_TRUE(found) << what << ": unexpected vertex (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
    for (const Point& p : expected) {
        bool found = false;
        for (const Vertex& v : vertices)
            found = found || near(v, p);
        EXPECT_TRUE(found) << what << ": point (" << p.x << ", " << p.y << ", " << p.z << ") never sent";
    }
}

// A quad may come back as two triangles; each corner once.
std::vector<Vertex> distinctVertices(const std::vector<Vertex>& vertices) {
    std::vector<Vertex> distinct;
    for (const Vertex& v : vertices) {
        bool seen = false;
        for (const Vertex& d : distinct)
            seen = seen || near(v, {d.x, d.y, d.z});
        if (!seen)
            distinct.push_back(v);
    }
    return distinct;
}

const double pi = 3.14159265358979;

// [SECTION] GL state between drawing steps

struct DrawingStep {
    const char* name;
    std::function<void()> draw;
    bool inEyeSpace;          // drawn with the identity modelview matrix rather than the camera's
    bool leavesMatrixMoved;   // the display pass brackets it with a push and pop
    std::vector<unsigned int> names;  // pick names it pushes, seen when it is drawn in selection mode
};

void placeSlot(int index, double position, bool loaded) {
    const uint8_t flag = loaded ? 1 : 0;
    game.slots[index] = BurgerSlot{position, flag, flag, flag, flag, flag, flag};
}

// The whole pass at level 1, the given slots on the belt at position 3, the others empty.
void displayWithSlots(std::vector<int> occupied) {
    for (int i = 0; i < slotCount; ++i)
        game.slots[i].position = -1;
    for (int i : occupied)
        placeSlot(i, 3, false);
    game.level = 1;
    handleDisplay();
}

const std::vector<DrawingStep>& drawingSteps() {
    static const std::vector<DrawingStep> steps = {
        {"handleDisplay, belt empty", [] { displayWithSlots({}); }, true, true, {3, 4, 5, 6, 7, 8}},
        {"handleDisplay, slots 0 and 2", [] { displayWithSlots({0, 2}); }, true, true, {3, 4, 5, 6, 7, 8, 0, 2}},
        {"drawCrosshair", drawCrosshair, true, false, {}},
        {"drawBoardOverlay", drawBoardOverlay, true, false, {}},
        {"drawFixtures", drawFixtures, false, true, {3, 4, 5, 6, 7, 8}},
        {"drawBoardSlab", drawBoardSlab, false, false, {}},
        {"drawBurgerSlot, position 0, everything on", [] { placeSlot(1, 0, true); drawBurgerSlot(1); }, false, true,
         {1}},
        {"drawBurgerSlot, position 14.1, nothing on", [] { placeSlot(2, 14.1, false); drawBurgerSlot(2); }, false,
         true, {2}},
        {"drawBurgerSlot, position 15, shut", [] { placeSlot(0, 15, true); drawBurgerSlot(0); }, false, true, {}},
        {"drawBurgerSlot, position 15.9, shut", [] { placeSlot(0, 15.9, true); drawBurgerSlot(0); }, false, true,
         {}},
        {"drawBox, lid at 66", [] { drawBox(66); }, false, false, {}},
        {"drawBoxHalf", drawBoxHalf, false, false, {}},
        {"drawPatty", drawPatty, false, false, {}},
        {"drawLettuce", drawLettuce, false, false, {}},
        {"drawPickleSlice", [] { drawPickleSlice(0.22); }, false, false, {}},
        {"drawPickles", drawPickles, false, false, {}},
        {"drawSauceSplat", [] { const double c[4] = {0.2, 0.4, 0.6, 1}; drawSauceSplat(c); }, false, false, {}},
        {"drawMayo", drawMayo, false, false, {}},
        {"drawMustard", drawMustard, false, false, {}},
        {"drawKetchup", drawKetchup, false, false, {}},
        {"drawBunHalf", drawBunHalf, false, false, {}},
    };
    return steps;
}

int intState(GLenum name) {
    int value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void expectStateBetweenSteps(const std::string& where, int modelviewDepth) {
    EXPECT_EQ(intState(GL_MATRIX_MODE), GL_MODELVIEW) << where;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << where;
    EXPECT_EQ(intState(GL_MODELVIEW_STACK_DEPTH), modelviewDepth) << where;
    EXPECT_EQ(intState(GL_PROJECTION_STACK_DEPTH), 1) << where;
    EXPECT_EQ(intState(GL_NAME_STACK_DEPTH), 0) << where;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_COLOR_MATERIAL) && glIsEnabled(GL_DEPTH_TEST) &&
                glIsEnabled(GL_BLEND))
        << where << ": a fixed GL setting was switched off";
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << where;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << where;
}

void loadStepMatrix(const DrawingStep& step) {
    glLoadIdentity();
    if (!step.inEyeSpace)
        glMultMatrixd(game.cameraMatrix);
}

bool sameMatrix(const double a[16], const double b[16]) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9)
            return false;
    return true;
}

// Names held by the hit records of a selection pass, one per record that has any.
std::vector<unsigned int> namedRecords(const unsigned int* buffer, int records) {
    std::vector<unsigned int> names;
    const unsigned int* record = buffer;
    for (int i = 0; i < records; ++i) {
        EXPECT_LE(record[0], 1u) << "a record holds more than one name";
        if (record[0] >= 1)
            names.push_back(record[3]);
        record += 3 + record[0];
    }
    return names;
}

class RenderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        openWindowWithTestImages();
        resetGame();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

TEST_F(RenderWindow, EveryDrawingStepLeavesTheStateThatTheNextOneExpects) {
    for (const DrawingStep& step : drawingSteps()) {
        const int depth = intState(GL_MODELVIEW_STACK_DEPTH);
        loadStepMatrix(step);
        double before[16], after[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, before);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        step.draw();
        expectStateBetweenSteps(std::string(step.name) + " (render pass)", depth);
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        if (!step.leavesMatrixMoved) {
            EXPECT_TRUE(sameMatrix(before, after)) << step.name << " moved the modelview matrix";
        }
    }
}

TEST_F(RenderWindow, InSelectionModeEachStepPushesOnlyItsOwnNamesOneAtATime) {
    unsigned int buffer[selectBufferSize];
    for (const DrawingStep& step : drawingSteps()) {
        const int depth = intState(GL_MODELVIEW_STACK_DEPTH);
        loadStepMatrix(step);
        glSelectBuffer(selectBufferSize, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        step.draw();
        EXPECT_EQ(intState(GL_NAME_STACK_DEPTH), 0) << step.name << " left a name on the stack";
        const int records = glRenderMode(GL_RENDER);
        expectStateBetweenSteps(std::string(step.name) + " (selection pass)", depth);
        ASSERT_GE(records, 0) << step.name;
        EXPECT_EQ(namedRecords(buffer, records), step.names) << step.name;
    }
}

TEST_F(RenderWindow, FixturesSwitchTexturingOffAndLeaveWhiteAndTheBunTileBoundWhateverCameBefore) {
    glLoadIdentity();
    glMultMatrixd(game.cameraMatrix);
    glEnable(GL_TEXTURE_2D);
    glColor4d(0.1, 0.2, 0.3, 0.4);
    glPushMatrix();
        drawFixtures();
        double colour[4];
        glGetDoublev(GL_CURRENT_COLOR, colour);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(colour[i], 1.0) << "colour component " << i;
        EXPECT_EQ(static_cast<unsigned int>(intState(GL_TEXTURE_BINDING_2D)), game.textures[43]);
        // Translated by (-2, 0, 3) and six steps of 1.7 along x.
        double left[16], expected[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, left);
        glPushMatrix();
            glLoadIdentity();
            glMultMatrixd(game.cameraMatrix);
            glTranslated(-2 + 6 * 1.7, 0, 3);
            glGetDoublev(GL_MODELVIEW_MATRIX, expected);
        glPopMatrix();
        EXPECT_TRUE(sameMatrix(left, expected));
    glPopMatrix();
}

// [SECTION] What the start-up camera sees

TEST_F(RenderWindow, FloorBeltHoodCounterAndEachTileShowTheirOwnImages) {
    beginCameraFrame();
    glPushMatrix();
        drawFixtures();
    glPopMatrix();
    std::vector<WorldProbe> probes = {
        // floor, seen behind the belt: s = 10 (x + 12) / 24, so the image repeats every 2.4 units
        {"floor, s = 6.25", {3, -6, -9}, sky},
        {"floor, s = 6.75", {4.2, -6, -9}, lime},
        {"floor, s = 8.25", {7.8, -6, -9}, sky},
        {"floor, s = 8.75", {9, -6, -9}, lime},
        // belt: the image once over its length, its first texel on the hood's side
        {"belt, left half", {-2, -0.01, 0}, orange},
        {"belt, right half", {5, -0.01, -1}, pink},
        {"belt near its end", {7.8, -0.01, 1.3}, pink},
        {"hood roof", {-6, 3, 0}, violet},
        {"counter, between two tiles", {-2 + 0.85, -0.01, 3}, violet},
        {"counter, left of the tiles", {-3.5, -0.01, 3.5}, violet},
    };
    const Rgb tileColours[6] = {red, green, blue, yellow, cyan, magenta};
    const char* tileNames[6] = {"lettuce tile", "pickles tile", "mayo tile", "mustard tile", "ketchup tile",
                                "bun tile"};
    for (int k = 0; k < 6; ++k) {
        const double x = -2 + 1.7 * k;
        probes.push_back({tileNames[k], {x, 0, 3}, tileColours[k]});
        probes.push_back({tileNames[k], {x + 0.62, 0, 3.62}, tileColours[k]});
        probes.push_back({tileNames[k], {x - 0.62, 0, 2.38}, tileColours[k]});
    }
    expectProbes(probes);
}

TEST_F(RenderWindow, PaletteTileCentresLandWhereTheStartupCameraPutsThem) {
    glLoadIdentity();
    glMultMatrixd(game.cameraMatrix);
    const double fromTop[6] = {184.7, 240.2, 295.7, 351.3, 406.8, 462.3};
    for (int k = 0; k < 6; ++k) {
        const double centre[3] = {-2 + 1.7 * k, 0, 3};
        double window[3];
        project(centre, window);
        EXPECT_NEAR(window[0], fromTop[k], 0.1) << "tile " << k;
        EXPECT_NEAR(500 - window[1], 389.8, 0.1) << "tile " << k;
    }
}

// The slab's board: a rectangle in a plane, so cell centres follow from its edges.
void slabCellPoint(int row, int column, double across, double down, double point[3]) {
    const double topLeft[3] = {-2, 5, -3.5}, topRight[3] = {3, 5, -3.5}, bottomLeft[3] = {-2, 1, -3};
    for (int i = 0; i < 3; ++i)
        point[i] = topLeft[i] + (column + across) / 16 * (topRight[i] - topLeft[i]) +
                   (row + down) / 11 * (bottomLeft[i] - topLeft[i]);
}

TEST_F(RenderWindow, SlabShowsEveryCellOfTheBoardInPlaceAndUpright) {
    beginCameraFrame();
    drawBoardSlab();
    std::vector<WorldProbe> probes;
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) {
            if (r == 5 && c == 7)
                continue;
            WorldProbe probe{"slab cell", {}, cellColour(r, c)};
            slabCellPoint(r, c, 0.5, 0.5, probe.point);
            probes.push_back(probe);
        }
    WorldProbe upper{"upper half of the split glyph", {}, pink}, lower{"lower half of the split glyph", {}, lime};
    slabCellPoint(5, 7, 0.5, 0.2, upper.point);
    slabCellPoint(5, 7, 0.5, 0.8, lower.point);
    WorldProbe slabEdge{"slab margin below the board", {0.5, 0.93, -3.014}, violet};
    WorldProbe beyond{"right of the slab", {3.4, 3, -3.27}, black};
    probes.insert(probes.end(), {upper, lower, slabEdge, beyond});
    expectProbes(probes);
}

// Overlay cells in window coordinates: 12.5 pixels wide, 150 / 11 high, from (300, 500) down and right.
void overlayCellPixel(int row, int column, double down, double window[2]) {
    window[0] = 300 + 12.5 * (column + 0.5);
    window[1] = 500 - 150.0 / 11 * (row + down);
}

void expectOverlayCells() {
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) {
            double window[2];
            const bool split = r == 5 && c == 7;
            overlayCellPixel(r, c, split ? 0.25 : 0.5, window);
            const Rgb pixel = pixelAt(window[0], window[1]);
            EXPECT_TRUE(sameHue(pixel, cellColour(r, c)))
                << "overlay cell (" << r << ", " << c << ") shows " << describe(pixel);
            if (split) {
                overlayCellPixel(r, c, 0.75, window);
                EXPECT_TRUE(sameHue(pixelAt(window[0], window[1]), lime)) << "lower half of the split glyph";
            }
        }
}

TEST_F(RenderWindow, OverlayCoversTheUpperRightOfTheWindowCellByCell) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    drawBoardOverlay();
    expectOverlayCells();
    const double outside[][2] = {{298, 425}, {400, 348}, {250, 250}};
    for (const auto& point : outside)
        EXPECT_TRUE(sameHue(pixelAt(point[0], point[1]), black)) << "at " << point[0] << ", " << point[1];
    // The matrices it read back are the ones it drew with.
    double modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_TRUE(sameMatrix(game.overlayModelview, modelview));
    EXPECT_TRUE(sameMatrix(game.overlayProjection, projection));
    EXPECT_EQ(game.overlayViewport[2], 500);
    EXPECT_EQ(game.overlayViewport[3], 500);
}

// [SECTION] The display pass

// The pass ends by swapping buffers; what it drew is then read from the window on the X server.
struct ScreenImage {
    std::vector<Rgb> pixels;  // GL window coordinates: row 0 at the bottom

    Rgb at(double x, double y) const { return pixels[static_cast<int>(y) * 500 + static_cast<int>(x)]; }
};

ScreenImage windowImage() {
    glFinish();
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, 500, 500, AllPlanes, ZPixmap);
    ScreenImage screen;
    screen.pixels.resize(500 * 500);
    if (image == nullptr) {
        ADD_FAILURE() << "could not read the window";
        return screen;
    }
    for (int row = 0; row < 500; ++row)
        for (int x = 0; x < 500; ++x) {
            const unsigned long p = XGetPixel(image, x, 499 - row);
            screen.pixels[row * 500 + x] = {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
        }
    XDestroyImage(image);
    return screen;
}

// Lets freeglut map the window, so that what is swapped to it can be read back.
void showWindow() {
    static bool shown = false;
    if (shown)
        return;
    glutDisplayFunc(handleDisplay);
    for (int i = 0; i < 50; ++i)
        glutMainLoopEvent();
    shown = true;
}

TEST_F(RenderWindow, DisplayPassDrawsTheOverlayAtLevelsOneAndTwoOnly) {
    showWindow();
    for (int level : {1, 2, 3}) {
        game.level = level;
        handleDisplay();
        const ScreenImage screen = windowImage();
        int marksShown = 0;
        for (const MarkedCell& cell : markedCells) {
            double window[2];
            overlayCellPixel(cell.row, cell.column, 0.25, window);
            marksShown += sameHue(screen.at(window[0], window[1]), cell.colour) ? 1 : 0;
        }
        int blanksShown = 0;
        for (int r = 0; r < boardRows; ++r)
            for (int c = 0; c < boardColumns; ++c) {
                double window[2];
                overlayCellPixel(r, c, 0.5, window);
                blanksShown += sameHue(screen.at(window[0], window[1]), spring) ? 1 : 0;
            }
        const int blankCells = boardRows * boardColumns - 5;
        if (level <= 2) {
            EXPECT_EQ(marksShown, 5) << "level " << level;
            EXPECT_EQ(blanksShown, blankCells) << "level " << level;
        } else {
            EXPECT_EQ(marksShown, 0) << "level " << level;
            EXPECT_LT(blanksShown, blankCells / 4) << "level " << level;
        }
    }
}

TEST_F(RenderWindow, DisplayPassDrawsTheCrosshairOnlyWhileMouseLookIsOn) {
    showWindow();
    for (int look : {0, 1}) {
        game.mouseLook = look;
        handleDisplay();
        const ScreenImage screen = windowImage();
        // The arms reach from 0.0015 to 0.006 of the eye distance 0.2 off the middle: 3 to 13 pixels.
        int armPixels = 0;
        for (int offset = 5; offset <= 11; ++offset)
            for (int row : {249, 250}) {
                armPixels += sameHue(screen.at(250 + offset, row), crosshairColour);
                armPixels += sameHue(screen.at(250 - offset, row), crosshairColour);
                armPixels += sameHue(screen.at(row, 250 + offset), crosshairColour);
                armPixels += sameHue(screen.at(row, 250 - offset), crosshairColour);
            }
        EXPECT_EQ(armPixels >= 4 * 7, look == 1) << "mouse look " << look << ", " << armPixels << " arm pixels";
        for (int x : {249, 250})
            for (int y : {249, 250})
                EXPECT_FALSE(sameHue(screen.at(x, y), crosshairColour)) << "the middle of the cross stays open";
    }
    game.mouseLook = 0;
}

// A left click handled by the real display pass: one selection pass, the name reaches condiment application.
void pickAtWorldPoint(const double point[3]) {
    glLoadIdentity();
    glMultMatrixd(game.cameraMatrix);
    double window[3];
    project(point, window);
    game.pickX = static_cast<int>(window[0]);
    game.pickY = 500 - static_cast<int>(window[1]);
    game.pickPending = 1;
    handleDisplay();
}

TEST_F(RenderWindow, AClickOnATilePicksItsNameThroughTheSelectionPass) {
    for (int k = 0; k < 6; ++k) {
        game.selectedTool = 0;
        const double centre[3] = {-2 + 1.7 * k, 0, 3};
        pickAtWorldPoint(centre);
        EXPECT_EQ(game.selectedTool, 3 + k) << "tile " << k;
        EXPECT_EQ(game.pickPending, 0);
        EXPECT_EQ(intState(GL_RENDER_MODE), GL_RENDER);
        expectStateBetweenSteps("after a selection pass", 1);
    }
    game.selectedTool = 0;
    const double floor[3] = {9, -6, -9}, belt[3] = {0, -0.01, 0}, slab[3] = {0.5, 3, -3.25};
    for (const double* unnamed : {floor, belt, slab}) {
        pickAtWorldPoint(unnamed);
        EXPECT_EQ(game.selectedTool, 0) << "an unnamed surface was picked";
        EXPECT_GT(game.hitCount, 0) << "the surface itself was hit";
    }
}

TEST_F(RenderWindow, TheSceneSpinTurnsTheTilesWithTheRestOfTheKitchen) {
    game.sceneSpin = 180;  // about +y: the lettuce tile at (-2, 0, 3) goes to (2, 0, -3)
    const double turnedLettuce[3] = {2, 0, -3}, whereItWas[3] = {-2, 0, 3};
    pickAtWorldPoint(turnedLettuce);
    EXPECT_EQ(game.selectedTool, 3);
    game.selectedTool = 0;
    pickAtWorldPoint(whereItWas);
    EXPECT_EQ(game.selectedTool, 0);
}

TEST_F(RenderWindow, ASelectionPassThatHitsNothingStillEndsThePick) {
    // A camera at the origin looking along -z sees nothing at the middle of the view: the belt and
    // the floor lie below, the slab above, the wire cube's edges far off to the sides. Level 3 leaves
    // out the overlay, which a selection pass unprojects through the pick region and so always hits.
    game.level = 3;
    double startupCamera[16];
    std::copy(game.cameraMatrix, game.cameraMatrix + 16, startupCamera);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, game.cameraMatrix);
    game.pickX = 250;
    game.pickY = 250;
    game.pickPending = 1;
    handleDisplay();
    std::copy(startupCamera, startupCamera + 16, game.cameraMatrix);
    EXPECT_EQ(game.hitCount, 0);
    EXPECT_EQ(game.pickPending, 0);
    EXPECT_EQ(game.selectedTool, 0);
    expectStateBetweenSteps("after a selection pass without hits", 1);
}

TEST_F(RenderWindow, AClickOnAnOpenBurgerReachesItsSlotAndAShutBoxGivesNothing) {
    struct Case {
        double position;
        double burgerPoint[3];  // on the patty's upper face
        int mustardAfter;
    };
    const Case cases[] = {
        {-1, {-8, 0.56, 0}, 0},
        {0, {-7, 0.56, 0}, 1},
        {6.5, {-0.5, 0.56, 0}, 1},
        {14.1, {7, 0.56, 0}, 1},
        {14.3, {7, 0.56, 0}, 0},
    };
    for (const Case& c : cases) {
        resetGame();
        game.slots[0] = BurgerSlot{3, 0, 0, 0, 0, 0, 0};  // drawn first, at x = -4; must not move slot 2
        game.slots[2] = BurgerSlot{c.position, 0, 0, 0, 0, 0, 0};
        game.selectedTool = 6;
        pickAtWorldPoint(c.burgerPoint);
        EXPECT_EQ(game.slots[2].mustard, c.mustardAfter) << "position " << c.position;
        EXPECT_EQ(game.slots[0].mustard, 0);
    }
}

// [SECTION] The belt path

struct PathCase {
    double position;
    Point origin;               // where the slot's frame origin ends up
    Point xAxis, yAxis, zAxis;  // where its axes point
};

// The matrix left by a slot without toppings: the box's frame, raised by the burger's layers while the lid is open.
const PathCase pathCases[] = {
    {0, {-7, 0.56, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {6.5, {-0.5, 0.56, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {14.1, {7, 0.56, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {14.25, {7, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {15, {7, 2.5, -2.5}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {15.75, {7, 0, -5}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {15.9, {7, 0, -5}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {16, {7, 0, -5}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {22, {7, 0, -11}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
};

void slotMatrix(double position, double matrix[16]) {
    game.slots[0] = BurgerSlot{position, 0, 0, 0, 0, 0, 0};
    glLoadIdentity();
    glPushMatrix();
        drawBurgerSlot(0);
        glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    glPopMatrix();
}

void expectColumn(const double m[16], int column, const Point& p, const std::string& what) {
    EXPECT_NEAR(m[4 * column + 0], p.x, 1e-6) << what;
    EXPECT_NEAR(m[4 * column + 1], p.y, 1e-6) << what;
    EXPECT_NEAR(m[4 * column + 2], p.z, 1e-6) << what;
}

TEST_F(RenderWindow, BurgerSlotLeavesTheBoxFrameOfItsPlaceOnTheBeltPath) {
    for (const PathCase& c : pathCases) {
        double m[16];
        slotMatrix(c.position, m);
        const std::string at = "position " + std::to_string(c.position);
        expectColumn(m, 0, c.xAxis, at + ", x axis");
        expectColumn(m, 1, c.yAxis, at + ", y axis");
        expectColumn(m, 2, c.zAxis, at + ", z axis");
        expectColumn(m, 3, c.origin, at + ", origin");
    }
}

TEST_F(RenderWindow, BeltPathIsContinuousWhereTheShutBoxChangesRange) {
    for (double boundary : {15.75, 16.0}) {
        double before[16], at[16];
        slotMatrix(boundary - 1e-7, before);
        slotMatrix(boundary, at);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(before[i], at[i], 1e-4) << "boundary " << boundary << ", element " << i;
    }
    double before[16], at[16];
    slotMatrix(14 - 1e-7, before);
    slotMatrix(14, at);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(before[i], at[i], 1e-5) << "boundary 14, element " << i;
}

// [SECTION] Box and lid, from the vertices sent

const double boxFloorColour[4] = {1, 0.8, 0, 1};

// The lid's floor centre, turned about the hinge (y = 0.55, z = -0.9) from where it lies on the shut box.
double measuredLidAngle(const std::vector<Vertex>& vertices, double boxX) {
    double centre[3] = {0, 0, 0};
    int count = 0;
    for (const Vertex& v : distinctVertices(verticesOfColour(vertices, boxFloorColour)))
        if (std::fabs(v.y) > 1e-3) {
            centre[0] += v.x, centre[1] += v.y, centre[2] += v.z;
            ++count;
        }
    EXPECT_EQ(count, 4) << "the lid's floor";
    if (count == 0)
        return NAN;
    for (double& c : centre)
        c /= count;
    EXPECT_NEAR(centre[0], boxX, 1e-4);
    const double shutY = 0.55, shutZ = 0.9;  // floor centre (0, 1.1, 0) from the hinge
    const double y = centre[1] - 0.55, z = centre[2] + 0.9;
    return -std::atan2(shutY * z - shutZ * y, shutY * y + shutZ * z) * 180 / pi;
}

TEST_F(RenderWindow, LidOpensAndClosesAsThePathSaysAndTheBurgerShowsOnlyWhileItIsOpen) {
    struct Case {
        double position;
        double lidAngle;
        double boxX;
    };
    const Case cases[] = {{0, 110, -7}, {13.99, 110, 6.99}, {14, 110, 7}, {14.1, 66, 7}, {14.2, 22, 7}};
    const double pattyColour[4] = {0.45, 0.191, 0.063, 1};
    for (const Case& c : cases) {
        game.slots[0] = BurgerSlot{c.position, 0, 0, 0, 0, 0, 0};
        const std::vector<Vertex> vertices = allVertices(capture([] { drawBurgerSlot(0); }));
        EXPECT_NEAR(measuredLidAngle(vertices, c.boxX), c.lidAngle, 1e-2) << "position " << c.position;
        EXPECT_FALSE(verticesOfColour(vertices, pattyColour).empty()) << "no burger at position " << c.position;
    }
    // Shut at 14.25: the lid lies rim on rim, its floor 1.1 up, and no burger is sent.
    game.slots[0] = BurgerSlot{14.25, 1, 1, 1, 1, 1, 1};
    const std::vector<Vertex> shut = allVertices(capture([] { drawBurgerSlot(0); }));
    EXPECT_NEAR(measuredLidAngle(shut, 7), 0, 1e-3);
    for (const Vertex& v : shut)
        EXPECT_LT(v.colour[2], 0.01) << "only the yellow box is sent once it is shut";
}

TEST_F(RenderWindow, BoxHalfIsATrayWithFourShadedSides) {
    const std::vector<Primitive> primitives = capture(drawBoxHalf);
    const std::vector<Vertex> vertices = allVertices(primitives);
    std::vector<Point> expected;
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.0, 1.0}) {
            expected.push_back({0.7 * sx, 0, 0.7 * sz});
            expected.push_back({0.9 * sx, 0.55, 0.9 * sz});
        }
    expectSamePointSet(vertices, expected, "tray");
    EXPECT_GE(verticesOfColour(vertices, boxFloorColour).size(), 4u);
    for (const Vertex& v : verticesOfColour(vertices, boxFloorColour))
        EXPECT_NEAR(v.y, 0, 1e-4) << "the floor colour is used only on the floor";
    // Each side's colour on the vertices of that side only.
    struct Side {
        double red;
        int axis;  // 0 for x, 2 for z
        double sign;
    };
    const Side sides[] = {{0.95, 2, 1}, {0.9, 0, -1}, {0.85, 2, -1}, {0.8, 0, 1}};
    for (const Side& side : sides) {
        const double colour[4] = {side.red, 0.8, 0, 1};
        const std::vector<Vertex> found = verticesOfColour(vertices, colour);
        EXPECT_GE(found.size(), 4u) << "side with red " << side.red;
        for (const Vertex& v : found)
            EXPECT_GT((side.axis == 0 ? v.x : v.z) * side.sign, 0.6) << "side with red " << side.red;
    }
}

// [SECTION] Model constants, from the vertices sent

struct Ring {
    double centreX, centreZ;
    int points;
    double evenRadius, oddRadius;
    double height;
};

struct PrismCase {
    const char* name;
    std::function<void()> draw;
    std::vector<Ring> rings;
    double colour[4];
};

std::vector<Point> ringPoints(const Ring& ring) {
    std::vector<Point> points;
    for (double y : {0.0, ring.height})
        for (int j = 0; j < ring.points; ++j) {
            const double a = j * 2 * pi / ring.points;
            const double r = j % 2 ? ring.oddRadius : ring.evenRadius;
            points.push_back({ring.centreX + r * std::cos(a), y, ring.centreZ + r * std::sin(a)});
        }
    return points;
}

TEST_F(RenderWindow, PattyLettuceAndPicklesSendTheirRingPointsInTheirColours) {
    const std::vector<PrismCase> cases = {
        {"patty", drawPatty, {{0, 0, 24, 0.7, 0.7, 0.2}}, {0.45, 0.191, 0.063, 1}},
        {"lettuce", drawLettuce, {{0, 0, 16, 0.6, 0.72, 0.03}}, {0, 1, 0, 1}},
        {"pickle slice 0.22", [] { drawPickleSlice(0.22); }, {{0, 0, 8, 0.22, 0.22, 0.03}}, {0, 0.6, 0, 1}},
        {"pickles",
         drawPickles,
         {{0.32, 0.25, 8, 0.2, 0.2, 0.03}, {-0.34, 0.03, 8, 0.22, 0.22, 0.03}, {0.28, -0.3, 8, 0.23, 0.23, 0.03}},
         {0, 0.6, 0, 1}},
    };
    for (const PrismCase& c : cases) {
        const std::vector<Primitive> primitives = capture(c.draw);
        const std::vector<Vertex> vertices = allVertices(primitives);
        std::vector<Point> expected;
        for (const Ring& ring : c.rings) {
            const std::vector<Point> points = ringPoints(ring);
            expected.insert(expected.end(), points.begin(), points.end());
        }
        expectSamePointSet(vertices, expected, c.name);
        EXPECT_EQ(verticesOfColour(vertices, c.colour).size(), vertices.size()) << c.name << " colour";
        // Bottom cap first, top cap last.
        for (const Vertex& v : primitives.front().vertices)
            EXPECT_NEAR(v.y, 0, 1e-4) << c.name << ", first primitive";
        for (const Vertex& v : primitives.back().vertices)
            EXPECT_NEAR(v.y, c.rings.back().height, 1e-4) << c.name << ", last primitive";
    }
}

struct Extent {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
};

Extent extentOf(const std::vector<Vertex>& vertices) {
    Extent e;
    for (const Vertex& v : vertices) {
        e.minX = std::min(e.minX, v.x), e.maxX = std::max(e.maxX, v.x);
        e.minY = std::min(e.minY, v.y), e.maxY = std::max(e.maxY, v.y);
        e.minZ = std::min(e.minZ, v.z), e.maxZ = std::max(e.maxZ, v.z);
    }
    return e;
}

TEST_F(RenderWindow, SauceRibbonSpansItsOutlineAndTheOtherTwoAreItTurned) {
    const std::vector<Vertex> mayo = allVertices(capture(drawMayo));
    const Extent e = extentOf(mayo);
    EXPECT_NEAR(e.minX, -0.37, 1e-4);
    EXPECT_NEAR(e.maxX, 0.39, 1e-4);
    EXPECT_NEAR(e.minZ, -0.45, 1e-4);
    EXPECT_NEAR(e.maxZ, 0.42, 1e-4);
    EXPECT_NEAR(e.minY, 0, 1e-4);
    EXPECT_NEAR(e.maxY, 0.02, 1e-4);

    struct Case {
        const char* name;
        void (*draw)();
        double turn;
        double colour[4];
    };
    const Case cases[] = {
        {"mayo", drawMayo, 0, {1, 1, 1, 1}},
        {"mustard", drawMustard, 120, {1, 1, 0, 1}},
        {"ketchup", drawKetchup, 240, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<Vertex> vertices = allVertices(capture(c.draw));
        // glRotated(a, 0, 1, 0) takes (x, z) to (x cos a + z sin a, -x sin a + z cos a).
        const double a = c.turn * pi / 180;
        std::vector<Point> expected;
        for (const Vertex& v : mayo)
            expected.push_back({v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)});
        expectSamePointSet(vertices, expected, c.name);
        EXPECT_EQ(verticesOfColour(vertices, c.colour).size(), vertices.size()) << c.name << " colour";
    }
}

TEST_F(RenderWindow, SauceSplatSendsSixtyPointsInTheGivenColour) {
    const double colour[4] = {0.25, 0.5, 0.75, 1};
    const std::vector<Vertex> vertices = allVertices(capture([&] { drawSauceSplat(colour); }));
    EXPECT_EQ(distinctVertices(vertices).size(), 60u);
    EXPECT_EQ(verticesOfColour(vertices, colour).size(), vertices.size());
}

TEST_F(RenderWindow, BunHalfRisesThroughTenEllipticRingsToAWhiteCutFace) {
    const std::vector<Primitive> primitives = capture(drawBunHalf);
    const std::vector<Vertex> vertices = allVertices(primitives);
    std::vector<Point> expected;
    for (int k = 1; k <= 10; ++k) {
        const double t = k / 11.0;
        const double y = 0.9 * (0.7 - 0.7 * std::sqrt(1 - t * t));
        for (int j = 0; j < 24; ++j)
            expected.push_back({0.9 * t * std::cos(j * pi / 12), y, 0.9 * t * std::sin(j * pi / 12)});
    }
    expectSamePointSet(vertices, expected, "bun half");
    EXPECT_NEAR(extentOf(vertices).maxY, 0.3675, 1e-4) << "rim height";
    const double bunColour[4] = {0.922, 0.438, 0.094, 1}, white[4] = {1, 1, 1, 1};
    const std::vector<Vertex> cutFace = verticesOfColour(vertices, white);
    ASSERT_FALSE(cutFace.empty());
    for (const Vertex& v : cutFace)
        EXPECT_NEAR(v.y, expected.back().y, 1e-4) << "white only on the cut face";
    EXPECT_EQ(verticesOfColour(vertices, bunColour).size() + cutFace.size(), vertices.size());
    for (const Vertex& v : primitives.back().vertices)
        EXPECT_TRUE(sameColour(v, white)) << "the cut face is drawn last";
    double colour[4];
    glGetDoublev(GL_CURRENT_COLOR, colour);
    EXPECT_DOUBLE_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0) << "white is left current";
}

// [SECTION] The burger stack

TEST_F(RenderWindow, BurgerLayersLieFlushInTheirOrderWhicheverArePresent) {
    struct Layer {
        const char* name;
        double colour[4];
    };
    const Layer patty{"patty", {0.45, 0.191, 0.063, 1}}, lettuce{"lettuce", {0, 1, 0, 1}},
        pickles{"pickles", {0, 0.6, 0, 1}}, mustard{"mustard", {1, 1, 0, 1}}, ketchup{"ketchup", {1, 0, 0, 1}},
        bun{"bun", {0.922, 0.438, 0.094, 1}};
    struct Band {
        const Layer* layer;
        double bottom, top;
    };
    struct Case {
        BurgerSlot slot;
        std::vector<Band> bands;
        double peak;  // highest point of the burger
    };
    const double bunBottom = 0.01 + 0.9 * (0.7 - 0.7 * std::sqrt(1 - 1 / 121.0));
    const double bunRise = 0.3675 - 0.9 * (0.7 - 0.7 * std::sqrt(1 - 1 / 121.0));  // lowest ring to rim
    const double dome = 0.35 - 0.9 * (0.7 - 0.7 * std::sqrt(1 - 1 / 121.0));      // above the last layer
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0, 0, 0}, {{&patty, 0.36, 0.56}, {&bun, bunBottom, bunBottom + bunRise}}, 0.56},
        {{0, 0, 1, 0, 0, 1, 0}, {{&patty, 0.36, 0.56}, {&pickles, 0.56, 0.59}, {&ketchup, 0.59, 0.61}}, 0.61},
        {{0, 0, 0, 0, 0, 0, 1}, {{&patty, 0.36, 0.56}}, 0.56 + dome},
        {{0, 1, 1, 1, 1, 1, 1},
         {{&patty, 0.36, 0.56}, {&lettuce, 0.56, 0.59}, {&pickles, 0.59, 0.62}, {&mustard, 0.64, 0.66},
          {&ketchup, 0.66, 0.68}},
         0.68 + dome},
    };
    for (const Case& c : cases) {
        game.slots[1] = c.slot;
        const std::vector<Vertex> vertices = allVertices(capture([] { drawBurgerSlot(1); }));
        std::vector<Vertex> burger;
        for (const Vertex& v : vertices)
            if (v.colour[1] < 0.79 || v.colour[1] > 0.81 || v.colour[2] > 0.01)  // all but the box's colours
                burger.push_back(v);
        const std::string toppings = std::to_string(c.slot.lettuce) + std::to_string(c.slot.pickles) +
                                     std::to_string(c.slot.mayo) + std::to_string(c.slot.mustard) +
                                     std::to_string(c.slot.ketchup) + std::to_string(c.slot.topBun);
        EXPECT_NEAR(extentOf(burger).maxY, c.peak, 1e-4) << "flags " << toppings;
        for (const Band& band : c.bands) {
            const std::vector<Vertex> layer = verticesOfColour(burger, band.layer->colour);
            ASSERT_FALSE(layer.empty()) << band.layer->name << ", flags " << toppings;
            const Extent e = extentOf(layer);
            EXPECT_NEAR(e.minY, band.bottom, 1e-4) << band.layer->name << ", flags " << toppings;
            if (band.layer != &bun || !c.slot.topBun) {
                EXPECT_NEAR(e.maxY, band.top, 1e-4) << band.layer->name << ", flags " << toppings;
            }
            EXPECT_NEAR((e.minX + e.maxX) / 2, -7, 0.05) << band.layer->name << " stands in the box at x = -7";
        }
    }
}

// [SECTION] Glyph grid over any four corners

TEST_F(RenderWindow, GlyphGridDividesEachEdgeEvenlyEvenForASkewArea) {
    const double corners[4][3] = {{-4, -3, 0}, {-5, 4, 1}, {6, 5, -1}, {3, -2, 2}};
    struct Case {
        int rows, columns;
    };
    for (const Case& c : {Case{11, 16}, Case{3, 2}, Case{1, 1}}) {
        const std::vector<Primitive> primitives = capture([&] { drawGlyphGrid(corners, c.rows, c.columns); });
        std::vector<Point> expected;
        for (int k = 0; k <= c.rows; ++k) {
            Point left, right;
            const double f = double(k) / c.rows;
            left = {-5 + f * 1, 4 - f * 7, 1 - f * 1};
            right = {6 - f * 3, 5 - f * 7, -1 + f * 3};
            for (int m = 0; m <= c.columns; ++m) {
                const double g = double(m) / c.columns;
                expected.push_back({left.x + g * (right.x - left.x), left.y + g * (right.y - left.y),
                                    left.z + g * (right.z - left.z)});
            }
        }
        expectSamePointSet(allVertices(primitives), expected,
                           std::to_string(c.rows) + " x " + std::to_string(c.columns) + " grid");
    }
    for (const Case& c : {Case{0, 16}, Case{-1, 3}, Case{11, 0}})
        EXPECT_TRUE(capture([&] { drawGlyphGrid(corners, c.rows, c.columns); }).empty())
            << c.rows << " x " << c.columns << " draws nothing";
}

}  // namespace
