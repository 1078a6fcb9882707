// picking - a left click becomes one pick name through the GL selection buffer.
#pragma once

// Starts a selection pass: selection mode, empty name stack, a one-pixel pick region at the click.
void beginPick();

// The name of the nearest record that carries exactly one name; false when there is none.
bool nearestHitName(int hitCount, const unsigned int* buffer, int& name);

// When set, called at the end of every selection pass with its hit count and records
// (a recording writes the pick down, a replay checks it).
extern void (*selectionPassHook)(int hitCount, const unsigned int* buffer);

// Chooses the nearest record that carries a name and hands that name to applyPick.
// A count of 0 or less walks nothing.
void pickNearestHit(int hitCount, const unsigned int* buffer);
