// pick_memory - what one left click may cost in resident memory, by driver, for the memory tests.
#pragma once

// On a driver that keeps nothing of a selection pass (Mesa 25.0 and later): noise only.
constexpr double pickLossKbFlat = 10;

// Mesa before 25.0 (Debian 12's 22.3) still loses memory inside its selection mode on every pass
// called from the compiled display list, for every shape and vertex in it: 42 to 109 kB a click
// measured over 200 clicks on a tile with a burger on the belt (eight runs, most near 60 kB; the
// resident size reaches the same plateau from a varying start). A pass drawn in immediate mode
// there loses about 560 kB, far above this bound.
constexpr double pickLossKbOldMesaCompiled = 200;

// What a click costs there as play goes, for bounds on a whole session's growth: 60 to 65 kB a click
// in a stream of clicks, about 20 kB a click among the soak's other play.
constexpr double pickLossKbOldMesaTypical = 100;
