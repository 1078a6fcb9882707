// picking - a left click becomes one pick name through the GL selection buffer.
#pragma once

// Starts a selection pass: selection mode, empty name stack, a one-pixel pick region at the click.
void beginPick();

// Chooses the nearest record that carries a name and hands that name to applyPick.
// A count of 0 or less walks nothing.
void pickNearestHit(int hitCount, const unsigned int* buffer);
