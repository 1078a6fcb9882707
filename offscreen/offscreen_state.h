// offscreen_state - the one record of offscreen/'s own state: the GL context with no display, the
// export under way and its progress line.
#pragma once

#include <EGL/egl.h>
#include <sys/types.h>

#include <csignal>

#include <cstdint>
#include <vector>

// Room for a path the export writes, with the longest frame name added.
enum { exportPathRoom = 4096 + 32 };

// The context and the surface it draws into.
struct OffscreenContext {
    EGLDisplay display = EGL_NO_DISPLAY;  // the surfaceless platform's display, initialised by openOffscreenContext
    EGLContext context = EGL_NO_CONTEXT;  // current from openOffscreenContext to closeOffscreenContext
    EGLSurface surface = EGL_NO_SURFACE;  // the pbuffer of width x height
    int width = 0, height = 0;
};

// Which sink takes the frames, and what it has made so far. Written by the sinks; read by
// abandonExport, from a signal handler too, so every field is a plain value or a fixed buffer.
struct ExportRun {
    int kind = 0;                          // an ExportKind from frame_sink.h; 0 while no export is open
    char out[exportPathRoom] = {};         // OUT as given: where the whole export is put
    char part[exportPathRoom] = {};        // OUT.part, or the new folder beside OUT, while it is made
    volatile std::sig_atomic_t partNamed = 0;  // part holds its whole name: only then may abandonExport remove it
    int width = 0, height = 0, fps = 0;
    long framesWritten = 0;                // frames handed on whole (to ffmpeg's pipe, or written as pictures)
    std::uint64_t bytesWritten = 0;        // the pictures' sizes (the PNG folder)
    volatile pid_t encoder = -1;           // ffmpeg's process while it runs
    volatile int pipeToEncoder = -1;       // its standard input
    int encoderErrors = -1;                // a memory file holding its standard error
    char encoderPath[exportPathRoom] = {}; // ffmpeg as found on PATH
};

// The progress line: frames due, when the export started, when the bar was last drawn.
struct ExportProgress {
    bool bar = false;          // standard error is a terminal: the bar is redrawn in place
    long framesDue = 0;
    double startSeconds = 0;   // monotonic clock
    double drawnSeconds = -1;  // the last bar drawn; -1 before the first
    int barLength = 0;         // characters the last bar took, so a shorter one blanks the rest
};

// A replay run with no screen (offscreen_run, offscreen_front_end): what it was asked, the viewport
// each kind of pass draws into, and which frame of an export comes next.
struct OffscreenReplay {
    bool verifying = false;              // --verify: picks only, and a line on what was verified at the end
    bool exporting = false;              // --export under way: frames drawn and read back, until it is finished
    int pickWidth = 0, pickHeight = 0;   // the replayed window's viewport, as its reshapes set it: the picks'
    int frameWidth = 0, frameHeight = 0; // --export-size: the frames' viewport
    int fps = 0;
    std::vector<double> turnSeconds;     // recorded time of each turn, 0 the start: recordedTurnSeconds
    long framesDue = 0;                  // frames the whole export takes
    long nextFrame = 0;                  // the first frame not yet written
    long framesOwed = 0;                 // copies of the frame being drawn still to be written
    bool frameWanted = false;            // the loop asked for a display pass since the last one drawn
    std::vector<unsigned char> rgb;      // the frame read back
    void (*endOnSignal)() = nullptr;     // the game's ending on a noted signal, from the front-end that started this
};

struct OffscreenState {
    OffscreenContext context;
    ExportRun run;
    ExportProgress progress;
    OffscreenReplay replay;
};

extern OffscreenState offscreenState;
