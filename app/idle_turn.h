// idle_turn - one turn of the game: the frame clock, the belt, the camera.
#pragma once

// Frame clock, belt tick, camera step, in that order.
void handleIdle();
