// process_guard - keeps the game alive and honest whatever it was started with.
#pragma once

// First thing in main: descriptors 0 to 2 open (on /dev/null when they were closed), so
// nothing else, the X connection above all, can take them; SIGPIPE ignored, so a reader
// that goes away only loses the commentary; SIGTERM, SIGINT and SIGHUP noted, to be acted
// on by endOnSignal. A signal that the parent left ignored stays ignored (nohup).
void guardProcess();

// Called every turn of the main loop: after one of those signals, ends the game with status
// 128 + the signal's number.
void endOnSignal();

// Every ending of a running game (Escape, the window closed, a signal, a replay's end): the
// commentary flushed, the session finished, and the status plainStatus, or the session's own
// (5 when the recording failed, 3 when a replay diverged, 4 when its recording was cut short).
[[noreturn]] void endGame(int plainStatus);

// While on, one of those signals ends the process at once with status 128 + its number: for the
// whole start-up, whose waits (a FIFO that nobody opens, a slow or large recording, the window's
// map) the loop's check would only reach once they are over. Nothing may be written meanwhile.
void endAtOnceOnSignal(bool atOnce);
