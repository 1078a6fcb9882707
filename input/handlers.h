// handlers - keyboard and mouse handlers: they only record state and ask for a frame.
#pragma once

void handleKeyDown(unsigned char key, int x, int y);
void handleKeyUp(unsigned char key, int x, int y);
void handleMouseButton(int button, int state, int x, int y);
void handleMouseDrag(int x, int y);
void handlePassiveMotion(int x, int y);

// Whether a handler asked for a display pass since the last call (the loop asks its front-end).
bool takeFrameRequest();

// Space: mouse look on (cursor hidden, pointer held at the centre) or off.
void toggleMouseLook();
