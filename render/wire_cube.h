// wire_cube - the scene's wire cube drawn with plain GL, for a front-end that has no GLUT.
#pragma once

// Draws the cube of the given edge centred on the origin as GLUT's wire cube does: each face's
// outline as a line loop, with that face's normal, in the same order, so the pixels and the
// selection hits are the same. Leaves the current normal as it found it.
void drawGameWireCube(double size);
