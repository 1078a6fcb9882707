// gl_error_check - glGetError after every display pass, for the soak test's build.
#include "loop/gl_error_check.h"

#include <GL/glu.h>

#include "base/problems.h"
#include "loop/loop_state.h"

namespace {

const long maxReported = 20;  // one broken step repeats in every frame: name it, not a flood

void reportGlError(GLenum error) {
    GlErrorCheck& check = loopState.glCheck;
    check.errorsReported += 1;
    if (check.errorsReported <= maxReported)
        reportProblem("GL error 0x%04x (%s) after frame %ld", error,
                      reinterpret_cast<const char*>(gluErrorString(error)), check.frameNumber);
    if (check.errorsReported == maxReported)
        reportProblem("GL error: further errors are not named");
}

}  // namespace

void checkGlErrorsEveryFrame() {
    loopState.glCheck.checking = true;
    reportProblem("GL errors are checked after every frame");
}

void checkGlErrors() {
    if (!loopState.glCheck.checking)
        return;
    loopState.glCheck.frameNumber += 1;
    // GL keeps each error flag until it is read, so this also catches errors of the
    // idle turn and the handlers that ran since the previous frame.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        reportGlError(error);
}
