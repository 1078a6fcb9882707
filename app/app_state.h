// app_state - the one record of app/'s own state: the process guard's flags, the display check's
// connection and its watch on the display, the frame pacing, the help text and the window being
// opened.
#pragma once

#include <signal.h>

#include <string>

typedef struct _XDisplay Display;  // Xlib's connection, declared as Xlib declares it, without its macros

// Written by the signal handler, so each stays a volatile sig_atomic_t.
struct ProcessGuardFlags {
    volatile sig_atomic_t pendingSignal = 0;  // the ending signal caught, 0 for none: noteSignal writes it, endOnSignal acts on it
    volatile sig_atomic_t endingAtOnce = 0;   // a signal ends the process at once (start-up waits on a file): endAtOnceOnSignal
};

struct DisplayWatch {
    Display* display = nullptr;   // the toolkit's connection, once the window is open: watchWindow
    unsigned long window = 0;     // the game's window, 0 before it is open: watchWindow
    bool windowGone = false;      // an X error named the window, or it was looked for in vain
    bool ending = false;          // an X error is ending the game: errors met on the way out are ignored
    long long nextLookNs = 0;     // monotonic time of the next look for the window: endIfWindowGone
};

struct FramePacing {
    long long periodNs = 0;        // the frame limit's period, 0 for no limit: setFrameLimit
    long long lastSlot = 0;        // monotonic time of the previous turn's slot, 0 before the first turn: waitForFrameSlot
    bool shownSinceWait = false;   // a frame swapped since the last wait: noteDisplayPass sets it, waitForFrameSlot clears it
    bool pickedSinceWait = false;  // a selection pass since the last wait: the same
    double replaySpeed = 0;        // a replay paced by its recording: its speed, 0 when not: paceByRecording
    long long replayOrigin = 0;    // monotonic time of the replay's first recorded reading: paceByRecording
};

// The window between its creation and its first map, when the window manager first reads it.
struct WindowOpening {
    bool waiting = false;                 // glutCreateWindow runs and has not mapped the window yet: openWindow
    const char* imageFolder = nullptr;    // where the icon's image is read: --images, or null for the working directory
    int gravity = 1;                      // the window gravity its offsets imply (Xutil's NorthWestGravity is 1)
};

struct AppState {
    ProcessGuardFlags guard;            // process_guard
    Display* checkedDisplay = nullptr;  // open from the display check until the window is: requireDisplay, releaseDisplay
    DisplayWatch watch;                 // display_check, from the window's opening on
    FramePacing pacing;                 // frame_pacing
    std::string usage;                  // the help text, built by usageText on its first call (command_line)
    WindowOpening opening;              // startup
};

extern AppState appState;
