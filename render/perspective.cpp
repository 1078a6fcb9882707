// perspective - kept in one place so that the render and the selection pass cannot drift apart.
#include "render/perspective.h"

#include <GL/glu.h>

void multiplyPerspective() {
    gluPerspective(60.0, 1.0, 0.1, 500.0);
}
