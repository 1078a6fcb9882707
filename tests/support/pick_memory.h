// pick_memory - what one left click may cost in resident memory, for the memory tests.
#pragma once

// Noise only: on Mesa 25.0, and on Mesa 22.3 (Debian 12's) now that the selection pass keeps its
// fixed shapes in lists of their own, a click costs 0 to 4 kB once the driver's pools are full.
constexpr double pickLossKbFlat = 10;
