// burger_models - the pieces of a burger, each in its own frame, standing on y = 0.
#pragma once

void drawPatty();
void drawLettuce();
void drawPickleSlice(double radius);
void drawPickles();
void drawSauceSplat(const double* colour);
void drawMayo();
void drawMustard();
void drawKetchup();
void drawBunHalf();
