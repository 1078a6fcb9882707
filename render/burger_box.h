// burger_box - the clamshell box, its path along the belt and the burger inside it.
#pragma once

// One open tray in the current frame.
void drawBoxHalf();

// The lower tray and the lid, opened by lidAngle degrees (110 wide open, 0 shut).
void drawBox(double lidAngle);

// One occupied slot; leaves the matrix moved, the caller pushes and pops around it.
void drawBurgerSlot(int slotIndex);
