// window_identity - what the desktop reads off the game's window: its class, its UTF-8 name, its icon.
#pragma once

// The window's X class ("quendra-burger" and the application id, the desktop entry's
// StartupWMClass; version.h), _NET_WM_NAME the game's title and _NET_WM_ICON, the top-bun image
// from the working directory at 48 and 64 pixels as the desktop icons draw it. Set on the
// window whose GL context is current, through Xlib; silent, and without the icon when the image
// cannot be read (the texture loader names it).
void identifyWindow();
