// orders - new orders by level, and the rule by which the level follows the score.
#pragma once

// The countdown to a new order's first burger, in milliseconds; also the frozen
// countdown of the waiting state and of a new game.
enum { firstSpawnDelayMs = 2000 };

// Makes the next order for the given level and restarts the per-order counts.
// Prints nothing; the caller refreshes the board.
void newOrder(int level);

// The level a score gives: score / 100, with 0 taken as 1.
int levelForScore(int score);
