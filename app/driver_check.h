// driver_check - warns once at start-up about a GL driver known to misbehave with this game.
#pragma once

// True for a GL_VERSION string of a Mesa older than 25.0: Mesa 22.3 loses about 0.5 MB at
// every selection pass (every left click), Mesa 25.0 does not.
bool losesMemoryOnPicks(const char* glVersion);

// With a current GL context: one line on standard error when the driver is of that kind.
void warnAboutDriver();
