// offscreen_run - a recording replayed with no display: verified (--verify), or exported as a
// video or pictures (--replay FILE --export OUT), through the game's own loop.
#pragma once

// What the window's front-end hands over: the export asked for (none for --verify), and the two
// steps of the game's start that are its own but not the window's.
struct OffscreenRequest {
    const char* out = nullptr;       // --export OUT; null for --verify
    int width = 0, height = 0;       // --export-size; 0 for the recorded window's size
    int fps = 30;                    // --export-fps
    const char* images = nullptr;    // --images DIR
    void (*setFixedGlState)() = nullptr;  // the GL state the game keeps from its start
    void (*endOnSignal)() = nullptr;      // ends the game after a noted SIGINT, SIGTERM or SIGHUP
};

// After the session is started and connected: the export's sink chosen (status 2 when OUT is
// refused or ffmpeg missing), the context opened (status 2 when EGL has none), the game started
// as in a window, then every recorded turn run until the recording's end ends the process.
[[noreturn]] void runOffscreen(const OffscreenRequest& request);
