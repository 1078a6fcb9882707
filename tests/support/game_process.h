// game_process - runs the real game in the test's X server and talks to it as a player would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// One running game: its process, its console (line-buffered through stdbuf) and its window.
struct GameProcess {
    int pid = -1;
    int outputFd = -1;        // the game's standard output
    std::string pending;      // bytes read but not yet split into lines
    std::vector<std::string> lines;  // every complete console line so far, without the newline
    size_t nextLine = 0;      // first line not yet consumed by waitForLine
    std::string windowId;     // as xdotool names it
    int errorFd = -1;         // the game's standard error, when captured
    std::string errors;       // everything read from it so far
    bool signalled = false;   // ended by a signal rather than by exit
    std::vector<std::chrono::steady_clock::time_point> leftClicks;  // when each left click was sent
};

// Starts the game from the texture folder and waits (up to timeoutMs) for its window.
bool startGame(GameProcess& game, int timeoutMs = 20000);

// How startProgram starts a game other than the built one (an installed launcher, say).
struct GameCommand {
    std::vector<std::string> words;        // program (searched on the PATH) and arguments
    std::string workingDir = ".";
    std::vector<std::string> environment;  // "NAME=value" sets, "NAME" removes (see program_run.h)
    std::string errorFile;                 // standard error goes here when given
    bool captureErrors = false;            // or is read into GameProcess::errors
    bool lineBuffered = true;              // standard output line-buffered through stdbuf
    bool closeInput = false;               // started with descriptor 0 closed
    bool closeOutput = false;              // started with descriptor 1 closed: no console at all
    bool closeErrors = false;              // started with descriptor 2 closed
    std::vector<int> ignoredSignals = {};       // left ignored at exec, as nohup or a shell's background job does
};

// The built game, started from the texture folder.
GameCommand builtGame();

// Starts the command, its console line-buffered, and waits (up to timeoutMs) for the game's window.
bool startProgram(GameProcess& game, const GameCommand& command, int timeoutMs = 20000);

// The two halves of startGame and startProgram: start the process, and wait for its window to
// be shown.
bool launchGame(GameProcess& game);
bool launchProgram(GameProcess& game, const GameCommand& command);
bool waitForWindow(GameProcess& game, int timeoutMs = 20000);

// Reads console output that has arrived, waiting at most timeoutMs for more.
void pumpOutput(GameProcess& game, int timeoutMs);

// Reads what has arrived on a captured standard error, waiting at most timeoutMs for more.
void pumpErrors(GameProcess& game, int timeoutMs);

// A line of the running game's /proc status in kB (resident memory, or "VmHWM:" its peak); -1 when unknown.
long residentKb(const GameProcess& game, const char* field = "VmRSS:");

// Everything the game has written on standard output so far, as it came.
std::string consoleText(const GameProcess& game);

// Waits for the next console line and returns it; empty optional text and false on time-out.
bool nextLine(GameProcess& game, std::string& line, int timeoutMs = 20000);

// Skips lines until one equals text exactly; false on time-out.
bool waitForLine(GameProcess& game, const std::string& text, int timeoutMs = 20000);

// Sends one key (xdotool key name) to the window.
bool sendKey(const GameProcess& game, const std::string& key);

// Presses Escape without releasing it: the game ends on the press, and a release would find
// no window left.
bool pressEscape(const GameProcess& game);

// Moves the pointer to window coordinates (origin top left) and clicks a button there;
// a left click is noted in game.leftClicks.
bool clickAt(GameProcess& game, int x, int y, int button = 1);

// Runs xdotool with the given arguments; true when it exits 0.
bool runXdotool(const std::vector<std::string>& arguments);

// Waits for the process to end; its exit status, or -1 when it did not end in time.
int waitForExit(GameProcess& game, int timeoutMs = 20000);

// Ends the process if it still runs.
void stopGame(GameProcess& game);

// Polls done every 10 ms until it holds; false when timeoutMs pass first.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

// openbox on the test's X server (with options such as --config-file FILE), ready once it names
// itself on the root window (wmctrl -m).
bool startWindowManager(GameProcess& windowManager, const std::vector<std::string>& options = {});

// It leaves the root window naming its own window, now gone, as the window manager's; the toolkit
// of a later window looks there and fails on it, so the property goes with it.
void stopWindowManager(GameProcess& windowManager);

// A fresh Xvfb of the test's own (with options such as +iglx or -noreset), ready once it writes its
// display number; display is then ":N".
bool startXServer(GameProcess& server, std::string& display, const std::vector<std::string>& options = {});
