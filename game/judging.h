// judging - a burger at the end of the belt is served or wasted against the order.
#pragma once

// Judges the burger in the slot, scores it, empties the slot, may fulfil the order
// and end the game, recomputes the level and refreshes the board.
void judgeSlot(int slotIndex);
