// window_shot - pictures of the game's window as the X server holds it.
#pragma once

#include "support/game_process.h"
#include "support/image.h"

// xwd reads the game's window from the X server, netpbm's xwdtopnm turns it into a PPM, and the
// game's reader reads that; false when no picture came.
bool takeShot(const GameProcess& game, Image& shot);
