// pick_memory - what one left click may cost in resident memory, by driver, for the memory tests.
#pragma once

// On a driver that keeps nothing of a selection pass (Mesa 25.0 and later): noise only.
constexpr double pickLossKbFlat = 10;

// Mesa before 25.0 (Debian 12's 22.3) still loses memory inside its selection mode on every pass
// called from the compiled display list: 99 to 204 kB a click measured, with the burger on the
// belt and the overlay shown. A pass drawn in immediate mode there loses 260 to 600 kB, above this.
constexpr double pickLossKbOldMesaCompiled = 250;
