// idle_turn - the game's steps between two frames; the toolkit's idle callback runs it (app/callbacks).
#include "app/idle_turn.h"

#include "game/belt.h"
#include "game/frame_clock.h"
#include "input/camera.h"

void handleIdle() {
    updateFrameClock();
    updateBelt();
    updateCamera();
}
