// session_script - a recording written by a test, turn by turn: the wall clock the game reads, keys
// and left clicks with the picks they must make, then replayed by the real game as fast as it draws.
#pragma once

#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/program_run.h"

// The recording so far. Every reading the game takes in a turn gives the same wall-clock time.
struct SessionScript {
    unsigned int seed = 0;
    long long wallMs = 0;             // what the clock reads now, milliseconds since 1970
    int turn = 0;                     // idle turns begun
    std::vector<std::string> lines;   // the lines after the header, in order
};

// A session seeded with `seed` whose start-up reads the clock at wallMs.
SessionScript startScript(unsigned int seed, long long wallMs);

// `turns` idle turns, the clock stepping frameMs before each (0: the clock stands still); each turn
// reads it twice, as the frame clock does.
void playTurns(SessionScript& script, int turns, int frameMs);

// Sets the clock to wallMs for the readings from now on: a step forward or back.
void setWallClock(SessionScript& script, long long wallMs);

// Readings of the clock the game takes in the current turn beyond the frame clock's two (a new
// order made by a judging reads it once).
void readClock(SessionScript& script, int readings = 1);

// A key pressed and released after the current turn, with the readings its handler takes: one for
// "o" (the new order's stamp), two for "p" (the elapsed time and the frame rate).
void pressKey(SessionScript& script, char key);

// A left click written into the recording at window pixel (x, y) after the current turn, and the
// pick name its selection pass must choose. (clickAt in game_process.h clicks a running game.)
void recordClick(SessionScript& script, int x, int y, int pickName);

// The whole recording, closed after the current turn.
std::string recordingText(const SessionScript& script);

// [SECTION] Replaying it

// Writes the recording to a scratch file of this test process; its path.
std::string writeScript(const SessionScript& script, const std::string& name);

// The built game replaying the file at max speed from the texture folder (or `folder`), run to its end.
ProgramRun replayToEnd(const std::string& path, const std::string& folder = "");

// The built game replaying the file at max speed from the texture folder, holding its last frame
// until Escape, its standard error captured.
GameCommand heldReplay(const std::string& path);

// Waits until a replay at max speed has reached its end: its frame report is on standard error.
bool waitForReplayEnd(GameProcess& game, int timeoutMs = 60000);

// heldReplay started, and waited for to its end.
bool startHeldReplay(GameProcess& game, const std::string& path, int timeoutMs = 60000);

// Standard error without the frame report of a replay at max speed.
std::string withoutFrameReport(const std::string& errors);

// The lines of standard error that report a divergence.
std::vector<std::string> divergenceLines(const std::string& errors);

