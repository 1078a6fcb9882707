// driver_check - warns once at start-up about a GL driver known to misbehave with this game.
#pragma once

// True for a GL_VERSION string of a Mesa older than 25.0: Mesa 22.3 still loses about 60 kB at
// every selection pass (every left click) called from a compiled display list, 0.5 MB in
// immediate mode; Mesa 25.0 loses nothing measurable.
bool losesMemoryOnPicks(const char* glVersion);

// With a current GL context: one line on standard error when the driver is of that kind.
void warnAboutDriver();
