// random - the one random draw that orders and spawn delays share.
#pragma once

// A draw r / 32767 from uniform integers 0 to 32767, both ends reachable.
double randomUnit();
