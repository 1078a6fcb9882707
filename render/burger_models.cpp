// burger_models - the pieces of a burger.
#include "render/burger_models.h"

void drawPatty() {}
void drawLettuce() {}
void drawPickleSlice(double) {}
void drawPickles() {}
void drawSauceSplat(const double*) {}
void drawMayo() {}
void drawMustard() {}
void drawKetchup() {}
void drawBunHalf() {}
