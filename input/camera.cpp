// camera - free flight with the keys and mouse look, or with right and middle drags.
#include "input/camera.h"

#include <GL/gl.h>

#include "game/game_state.h"
#include "input/pointer.h"

namespace {

const double cameraMaxSpeed[axisCount] = {100, 100, 100, 200};  // forward, strafe, vertical, roll
const double cameraRampTime = 0.25;                             // seconds from rest to the limit

// The turn's increments: f, s, u in scene units, r, y, p in degrees.
struct CameraStep {
    double forward, strafe, vertical, roll, yaw, pitch;
};

// An input held over this turn's frame time, scaled; in double, so a long frame cannot overflow.
double overFrame(double input, double scale) {
    return input * game.frameDelta * scale;
}

double rampSpeed(double speed, int axis, double limit, double step) {
    if (axis != 0) {
        speed += axis * step;
        if (speed > limit)
            speed = limit;
        if (speed < -limit)
            speed = -limit;
    } else if (step < 0) {
        // A frame of negative time (the clock set back) does not speed a slowing axis up.
    } else if (speed > 0) {
        speed -= step;
        if (speed < 0)
            speed = 0;
    } else if (speed < 0) {
        speed += step;
        if (speed > 0)
            speed = 0;
    }
    return speed;
}

// Ramps each axis velocity towards its key's direction over this turn's frame time.
void rampCameraSpeeds() {
    GameState& g = game;
    for (int k = 0; k < axisCount; ++k) {
        const double limit = cameraMaxSpeed[k];
        const double step = g.frameDelta / cameraRampTime * limit * 0.001;
        g.cameraSpeed[k] = rampSpeed(g.cameraSpeed[k], g.keyAxis[k], limit, step);
    }
}

// Mouse look: the pointer's offset from the centre turns the view once, then it is warped back.
void readLookPointer() {
    GameState& g = game;
    g.lookDx = 0;
    g.lookDy = 0;
    followKeyboardFocus();
    if (g.lookPointerX != lookCentre || g.lookPointerY != lookCentre) {
        g.lookDy = (lookCentre - g.lookPointerY) * 10;
        g.lookDx = (g.lookPointerX - lookCentre) * 10;
        // The offset is used up: the toolkit's report of the warp can come a turn late, or go to
        // the motion handler while a button is held.
        warpPointerToCentre();
        g.lookPointerX = lookCentre;
        g.lookPointerY = lookCentre;
    }
}

CameraStep mouseLookStep() {
    const GameState& g = game;
    rampCameraSpeeds();
    readLookPointer();
    CameraStep step;
    step.forward = overFrame(g.cameraSpeed[axisForward], 0.0001);
    step.vertical = overFrame(g.cameraSpeed[axisVertical], 0.0001);
    step.strafe = overFrame(g.cameraSpeed[axisStrafe], 0.0001);
    step.roll = overFrame(g.cameraSpeed[axisRoll], 0.001);
    step.yaw = overFrame(g.lookDx, 0.001);
    step.pitch = overFrame(g.lookDy, 0.001);
    return step;
}

CameraStep dragStep() {
    const GameState& g = game;
    CameraStep step = {};
    step.forward = overFrame(g.rightDragDy, 0.0001);
    step.roll = overFrame(g.rightDragDx, 0.001);
    step.yaw = overFrame(g.lookDx, 0.001);
    step.pitch = overFrame(g.lookDy, 0.001);
    return step;
}

}  // namespace

void updateCamera() {
    const CameraStep step = game.mouseLook ? mouseLookStep() : dragStep();
    glLoadIdentity();
    glTranslated(-step.strafe, -step.vertical, step.forward);
    glRotated(step.pitch, -1, 0, 0);
    glRotated(step.yaw, 0, 1, 0);
    glRotated(step.roll, 0, 0, 1);
    glMultMatrixd(game.cameraMatrix);
    glGetDoublev(GL_MODELVIEW_MATRIX, game.cameraMatrix);
}
