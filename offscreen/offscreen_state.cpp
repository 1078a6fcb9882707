// offscreen_state - the definition of offscreen/'s one record.
#include "offscreen/offscreen_state.h"

OffscreenState offscreenState;
