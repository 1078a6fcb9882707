// window_identity - what the desktop reads off the game's window: its class, its UTF-8 name, its icon.
#pragma once

#include <X11/Xlib.h>

// The window's X class ("quendra-burger" and the application id, the desktop entry's
// StartupWMClass; version.h), _NET_WM_NAME the game's title and _NET_WM_ICON, the top-bun image
// from imageFolder (null: the working directory, as the textures are read) at 48 and 64 pixels
// as the desktop icons draw it. Silent, and without the icon when the image cannot be read (the
// texture loader names it).
void identifyWindow(Display* display, Window window, const char* imageFolder);
