// fixtures - the static kitchen.
#include "render/fixtures.h"

void drawFixtures() {}
