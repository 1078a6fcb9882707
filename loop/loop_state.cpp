// loop_state - the definition of loop/'s one record.
#include "loop/loop_state.h"

LoopState loopState;
