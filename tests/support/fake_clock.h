// fake_clock - a settable elapsedMs for rule tests: time moves only when a test says so.
#pragma once

// The value elapsedMs returns until it is set again.
void setElapsedMs(int ms);
