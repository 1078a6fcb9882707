// game_state_diff - "nothing else changed": the whole GameState record compared with an expected copy.
#pragma once

#include <string>

#include "game/game_state.h"

// The fields in which two records differ, by name ("score", "slots[1].mayo", "boardGrid[23]"),
// separated by ", "; empty when they are equal in every field. The walk also names any bytes of
// the record that no field of its list covers, so a field added to GameState and not to the list
// shows up as a difference instead of going unchecked (unless it fits into padding that the
// record already has, such as the four bytes after textures).
std::string differingFields(const GameState& actual, const GameState& expected);

// Fills every byte of the record with a changing pattern that no game operation would write, so
// that a stray write to any field shows in differingFields. The test then sets the fields that
// the operation under test reads.
void fillWithPattern(GameState& record);
