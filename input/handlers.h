// handlers - keyboard and mouse handlers: they only record state and ask for a redisplay.
#pragma once

void handleKeyDown(unsigned char key, int x, int y);
void handleKeyUp(unsigned char key, int x, int y);
void handleMouseButton(int button, int state, int x, int y);
void handleMouseDrag(int x, int y);
void handlePassiveMotion(int x, int y);

// Space: mouse look on (cursor hidden, pointer held at the centre) or off.
void toggleMouseLook();
