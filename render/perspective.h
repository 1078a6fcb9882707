// perspective - the game's one projection.
#pragma once

// Multiplies the current matrix by the perspective: 60 degrees, aspect 1.0, near 0.1, far 500.
// Start-up's projection and the selection pass's both use it.
void multiplyPerspective();
