// frame_sink - where an export's frames go: a folder of numbered PNG pictures or a video made by
// ffmpeg, each behind the same four steps, the output put in place only when it is whole.
#pragma once

// The status an export ends with when its output could not be made: ffmpeg failed or was killed,
// the disk was full, the folder could not be written. (2 is a bad name or ffmpeg missing.)
enum { exportFailedStatus = 6 };

enum ExportKind { exportNothing = 0, exportPictures = 1, exportVideo = 2 };

// One way of writing frames. Each step that fails has said why on standard error in one line and
// removed what it had written; the export is then over.
struct FrameSink {
    bool (*open)(int width, int height, int fps);   // made beside OUT, nothing in OUT's place yet
    bool (*write)(const unsigned char* rgb);        // one frame: width x height RGB, top row first
    bool (*finish)();                               // the output put in place of OUT
    void (*abandon)();                              // the partial output removed; async-signal-safe
};

// Chooses the sink for OUT before any work: a name ending in .mp4, .webm, .mkv or .gif is a video
// made by ffmpeg (which must be on PATH), a new or empty folder gets pictures. Returns 0, or 2
// after one line on standard error for a name no sink takes or ffmpeg missing.
int chooseExport(const char* out);

// The steps of the chosen sink, with the progress line (frame_sink.cpp). openExport is told how
// many frames will come; each step's failure ends the export as FrameSink says.
bool openExport(int width, int height, int fps, long framesDue);
bool writeExportFrame(const unsigned char* rgb);
bool finishExport();

// Removes the partial output of an export under way, if any, and forgets it. Async-signal-safe
// (it kills and reaps ffmpeg and unlinks and removes by names made in advance), so a signal
// handler may call it as well as the front-end's ending on a noted signal.
void abandonExport();

// Writes failure as one line on standard error (after ending a progress bar), removes the
// partial output and forgets the export; returns false for the sink to pass on.
bool failExport(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Names the partial output OUT followed by suffix (".part", or a folder's mkdtemp template), and
// only then lets abandonExport see it: a name cut short could be OUT itself. False, with the
// failure said, when the name is too long.
bool namePartialOutput(const char* suffix);

// The two sinks (picture_sink.cpp, video_sink.cpp) and ffmpeg's search (video_sink.cpp).
extern const FrameSink pictureSink;
extern const FrameSink videoSink;
bool findVideoEncoder();

// The video formats' endings, with what each holds, for the refusal's list (video_sink.cpp).
bool isVideoName(const char* out);
extern const char videoEndings[];
