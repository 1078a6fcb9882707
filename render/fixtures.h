// fixtures - the static kitchen: floor, hood, counter, belt and the six palette tiles.
#pragma once

// Leaves the modelview matrix translated; the caller brackets it with a push and pop.
void drawFixtures();
