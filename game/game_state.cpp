// game_state - the definition of the one game record.
#include "game/game_state.h"

// Static storage: every field starts at zero but those that game_state.h gives a value (the shortest
// frame, 100); start-up sets what else it needs.
GameState game;
