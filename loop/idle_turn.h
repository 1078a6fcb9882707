// idle_turn - one turn of the game: the frame clock, the belt, the camera, then the frame.
#pragma once

// Frame clock, belt tick, camera step, in that order; then the display pass that shows them is
// asked of the front-end.
void handleIdle();
