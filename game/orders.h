// orders - new orders by level, and the rule by which the level follows the score.
#pragma once

// Makes the next order for the given level and restarts the per-order counts.
// Prints nothing; the caller refreshes the board.
void newOrder(int level);

// The level a score gives: score / 100, with 0 taken as 1.
int levelForScore(int score);
