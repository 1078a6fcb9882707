// new_game - the "o" key's fresh start and the "l" key's bonus.
#pragma once

// Empties the belt, resets the per-game values and opens a one-burger order at level 1.
void startNewGame();

// Adds 100 points and refreshes the board; the level follows at the next judging.
void addBonusPoints();

// The waiting state of start-up: empty belt, frozen countdown, "PRESS O TO START".
void enterWaitingState();
