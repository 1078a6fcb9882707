// display - the one place where anything is drawn: a render pass, or a selection pass after a click.
#pragma once

// The GLUT display handler.
void handleDisplay();

// The green cross at the middle of the view, drawn while mouse look is on.
void drawCrosshair();
