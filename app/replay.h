// replay - plays a recording back through the game's own handlers, idle turn and display pass.
#pragma once

// Reads the whole recording; on a bad file prints one line naming it and the line, and exits with status 2.
// speed is the pace against the recorded one, 0 for as fast as frames can be drawn.
void loadReplay(const char* path, double speed, bool hold);

// The recorded seed.
unsigned int replaySeed();

// Registers the wrappers that feed recorded events and ignore live ones (Escape excepted).
void registerReplayHandlers();
