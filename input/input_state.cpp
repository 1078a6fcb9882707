// input_state - the definition of input/'s one record.
#include "input/input_state.h"

InputState inputState;
