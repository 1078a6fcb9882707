// front_end - render/ and input/ keep the calls they make; the loop keeps the rest.
#include "loop/front_end.h"

#include "loop/loop_state.h"

void useFrontEnd(const FrontEnd& frontEnd) {
    loopState.frontEnd = frontEnd;
    renderState.frontEnd = frontEnd.drawing;
    inputState.frontEnd = frontEnd.window;
}

const FrontEnd& frontEnd() {
    return loopState.frontEnd;
}
