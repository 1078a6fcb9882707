// wire_cube - the scene's wire cube drawn with plain GL, for a front-end that has no GLUT.
#pragma once

// The cube of the given edge centred on the origin, each face's outline and normal in GLUT's
// order, so pixels and selection hits match GLUT's wire cube. Leaves the current normal as found.
void drawGameWireCube(double size);
