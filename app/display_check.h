// display_check - the X display: checked before the toolkit opens it, and watched while the game
// runs, so that an ending at the X level ends the game as its other endings do.
#pragma once

typedef struct _XDisplay Display;  // Xlib's connection, declared as Xlib declares it

// Opens the X display that glutInit would use (the one after "-display" among the arguments,
// else $DISPLAY) and keeps it open. When it cannot be opened, prints one line naming DISPLAY on
// standard error and ends the process with status 1, instead of the toolkit's own exit. Then
// installs the watch (watchDisplay), and takes from the root window the check property of a window
// manager that has ended, on which the toolkit would fail.
void requireDisplay(int argc, char** argv);

// Closes the check's connection once the toolkit has its own: were the check the server's only
// client, closing it earlier could reset the server just as the toolkit connects.
void releaseDisplay();

// In place of Xlib's handlers, which print a dump and exit with 1.
// An error naming a window that is gone (the game's, destroyed by another client, or one a
// window manager left named on the root) is no reason to end; another X error ends the game
// with one line and status 1; a lost connection (the server gone, or the client killed, as
// xkill does) with one line and status 1, a session's own status winning in both (endGame).
void watchDisplay();

// The game's window, once it is open: the window whose loss ends the game.
void watchWindow(Display* display, unsigned long window);

// Once a turn: when the game's window was destroyed by another client, ends the game as when
// the window is closed (status 0, or the session's own).
void endIfWindowGone();
