// idle_turn - the game's steps between two frames; the loop's turn runs it (loop/turn).
#include "loop/idle_turn.h"

#include "game/belt.h"
#include "game/frame_clock.h"
#include "input/camera.h"
#include "loop/front_end.h"

void handleIdle() {
    updateFrameClock();
    updateBelt();
    updateCamera();
    frontEnd().requestFrame();
}
