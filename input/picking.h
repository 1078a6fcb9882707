// picking - a left click becomes one pick name through the GL selection buffer.
#pragma once

// The name of the nearest record that carries exactly one name; false when there is none.
bool nearestHitName(int hitCount, const unsigned int* buffer, int& name);

// Chooses the nearest record that carries a name and hands that name to applyPick; returns the
// name, or -1 when it chose none. A count of 0 or less walks nothing.
int pickNearestHit(int hitCount, const unsigned int* buffer);
