// gl_error_check - the display pass followed by a glGetError check, for the soak test's build.
#include "app/gl_error_check.h"

#include <GL/glut.h>

#include <cstdio>

#include "render/display.h"

namespace {

const long maxReported = 20;  // one broken step repeats in every frame: name it, not a flood
long frameNumber = 0;
long errorsReported = 0;

void reportGlError(GLenum error) {
    errorsReported += 1;
    if (errorsReported <= maxReported)
        std::fprintf(stderr, "GL error 0x%04x (%s) after frame %ld\n", error,
                     reinterpret_cast<const char*>(gluErrorString(error)), frameNumber);
    if (errorsReported == maxReported)
        std::fprintf(stderr, "GL error: further errors are not named\n");
}

void displayAndCheck() {
    frameNumber += 1;
    handleDisplay();
    // GL keeps each error flag until it is read, so this also catches errors of the
    // idle turn and the handlers that ran since the previous frame.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        reportGlError(error);
}

}  // namespace

void checkGlErrorsEveryFrame() {
    glutDisplayFunc(displayAndCheck);
    std::fprintf(stderr, "GL errors are checked after every frame\n");
}
