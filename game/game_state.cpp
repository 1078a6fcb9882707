// game_state - the definition of the one game record.
#include "game/game_state.h"

// Static storage: every field starts at zero; start-up sets the few that do not.
GameState game;
