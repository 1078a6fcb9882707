// burger_box - the clamshell box and the belt path.
#include "render/burger_box.h"

void drawBoxHalf() {}
void drawBox(double) {}
void drawBurgerSlot(int) {}
