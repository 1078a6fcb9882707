// fixtures - the static kitchen: floor, hood, counter, belt, and the palette tiles on the counter.
#include "render/fixtures.h"

#include <GL/gl.h>

#include "assets/texture_files.h"
#include "assets/textures.h"
#include "game/condiments.h"
#include "game/game_state.h"
#include "game/toppings.h"
#include "render/selection_list.h"

namespace {

// One corner: texture coordinates, then the point.
struct Corner {
    float s, t;
    double x, y, z;
};

struct FixtureQuad {
    TextureId texture;
    Corner corners[4];
};

// In drawing order; a quad binds its texture only when it differs from the one before.
const FixtureQuad fixtureQuads[] = {
    // floor, the image ten times each way
    {textureFloor, {{10, 10, 12, -6, 12}, {0, 10, -12, -6, 12}, {0, 0, -12, -6, -12}, {10, 0, 12, -6, -12}}},
    // hood: back wall, front wall, roof, end wall; open towards +x and below
    {textureMetal, {{1, 1, -8, -0.4, -2}, {0, 1, -4, -0.4, -2}, {0, 0, -4, 3, -2}, {1, 0, -8, 3, -2}}},
    {textureMetal, {{1, 1, -8, -0.4, 2}, {0, 1, -4, -0.4, 2}, {0, 0, -4, 3, 2}, {1, 0, -8, 3, 2}}},
    {textureMetal, {{1, 1, -8, 3, 2}, {0, 1, -4, 3, 2}, {0, 0, -4, 3, -2}, {1, 0, -8, 3, -2}}},
    {textureMetal, {{1, 1, -8, -0.4, 2}, {0, 1, -8, 3, 2}, {0, 0, -8, 3, -2}, {1, 0, -8, -0.4, -2}}},
    // counter on the player's side
    {textureMetal, {{1, 1, -4, -0.01, 2}, {0, 1, -4, -0.01, 4}, {0, 0, 8, -0.01, 4}, {1, 0, 8, -0.01, 2}}},
    // belt, the image stretched once over it
    {textureBelt, {{1, 1, 8, -0.01, 1.5}, {0, 1, -8, -0.01, 1.5}, {0, 0, -8, -0.01, -1.5}, {1, 0, 8, -0.01, -1.5}}},
};

// A palette tile, 1.4 by 1.4 at y = 0 around the tile's own origin.
const Corner tileCorners[4] = {
    {1, 1, 0.7, 0, 0.7}, {0, 1, -0.7, 0, 0.7}, {0, 0, -0.7, 0, -0.7}, {1, 0, 0.7, 0, -0.7}};

void drawQuad(const Corner corners[4]) {
    glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(corners[i].s, corners[i].t);
            glVertex3d(corners[i].x, corners[i].y, corners[i].z);
        }
    glEnd();
    // Some surfaces follow one another with nothing between them, and quads so drawn can lose
    // hits in a compiled selection pass on Mesa 22.3.
    separateShapes();
}

void drawSurfaces() {
    TextureId bound = -1;
    for (const FixtureQuad& quad : fixtureQuads) {
        if (quad.texture != bound)
            bindTexture(quad.texture);
        bound = quad.texture;
        drawQuad(quad.corners);
    }
    glDisable(GL_TEXTURE_2D);  // switched on by bindTexture
}

// A tile under its own pick name, so a click on it takes that item in hand; then one step on.
void drawTile(int pickName) {
    glPushName(pickName);
        glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, game.textures[paletteTexture(pickName)]);
            glColor4d(1, 1, 1, 1);
            drawQuad(tileCorners);
        glDisable(GL_TEXTURE_2D);
    glPopName();
    glTranslated(1.7, 0, 0);
}

// Left to right along the counter, 1.7 apart: the rules' toppings in their flag order, then the top bun.
void drawPalette() {
    glTranslated(-2, 0, 3);
    for (int i = 0; i < toppingCount; ++i)
        drawTile(toppings[i].pickName);
    drawTile(pickTopBun);
}

}  // namespace

void drawFixtures() {
    drawSurfaces();
    drawPalette();
}
