// render_state - the definition of render/'s one record.
#include "render/render_state.h"

RenderState renderState;
