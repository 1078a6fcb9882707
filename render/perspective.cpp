// perspective - kept in one place so that the render and the selection pass cannot drift apart.
#include "render/perspective.h"

#include <GL/glu.h>

#include "game/window_size.h"

void multiplyPerspective() {
    const double aspect = static_cast<double>(windowWidth) / windowHeight;  // 1: the designed window is square
    gluPerspective(60.0, aspect, 0.1, 500.0);
}
