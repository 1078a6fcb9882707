// clock - the one reading of time that the rules make: when an order is placed.
#pragma once

// Milliseconds since start-up, in 32-bit signed arithmetic.
int elapsedMs();
