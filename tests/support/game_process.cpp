// game_process - fork, exec, pipes and xdotool for end-to-end tests.
#include "support/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/elapsed.h"
#include "support/program_run.h"
#include "support/read_to_end.h"

#ifndef QUENDRA_GAME_PATH
#error "QUENDRA_GAME_PATH must name the game executable"
#endif
#ifndef QUENDRA_TEXTURE_DIR
#error "QUENDRA_TEXTURE_DIR must name the folder the game reads its images from"
#endif

namespace {

// Runs a program with arguments, capturing its standard output; its exit status or -1.
int runCapture(const std::vector<std::string>& argv, std::string& output) {
    const ProgramRun run = runProgram(argv);
    output += run.output;
    return run.status;
}

// Moves finished lines from pending to lines without their newline and leaves an unfinished tail
// for the next read: "Started\ntex" yields "Started" and keeps "tex".
void splitLines(GameProcess& game) {
    size_t newline;
    while ((newline = game.pending.find('\n')) != std::string::npos) {
        game.lines.push_back(game.pending.substr(0, newline));
        game.pending.erase(0, newline + 1);
    }
}

}  // namespace

bool runXdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProgramRun run = runProgram(argv);
    // Without a window manager xdotool remarks on the input focus at every key; anything else
    // it says is passed on.
    if (!run.errors.empty() && run.errors.back() != '\n')
        run.errors += '\n';
    size_t start = 0;
    for (size_t end; (end = run.errors.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = run.errors.substr(start, end - start);
        if (line.rfind("XGetInputFocus returned the focused window of", 0) != 0)
            std::fprintf(stderr, "xdotool: %s\n", line.c_str());
    }
    return run.status == 0;
}

GameCommand builtGame() {
    GameCommand command;
    command.words = {QUENDRA_GAME_PATH};
    command.workingDir = QUENDRA_TEXTURE_DIR;
    return command;
}

bool startGame(GameProcess& game, int timeoutMs) {
    return startProgram(game, builtGame(), timeoutMs);
}

// False can also mean that the process runs but showed no window in time, so stopGame is still
// needed then.
bool startProgram(GameProcess& game, const GameCommand& command, int timeoutMs) {
    return launchProgram(game, command) && waitForWindow(game, timeoutMs);
}

bool launchGame(GameProcess& game) {
    return launchProgram(game, builtGame());
}

bool launchProgram(GameProcess& game, const GameCommand& command) {
    int pipeFds[2];
    int errorFds[2] = {-1, -1};
    if (command.words.empty() || pipe(pipeFds) != 0 || (command.captureErrors && pipe(errorFds) != 0))
        return false;
    std::vector<std::string> words = command.words;
    // C stdio writes to a pipe in blocks; stdbuf makes it flush at each newline, so lines arrive
    // as they are printed.
    if (command.lineBuffered)
        words.insert(words.begin(), {"stdbuf", "-oL"});
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (command.captureErrors) {
            dup2(errorFds[1], 2);
            close(errorFds[0]);
            close(errorFds[1]);
        }
        // Coming after the pipe, the file wins when captureErrors is set as well.
        if (!command.errorFile.empty()) {
            const int errorFd = open(command.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errorFd < 0)
                _exit(126);
            dup2(errorFd, 2);
            close(errorFd);
        }
        // Closing waits until the file above is open, since open could otherwise be given the
        // freed number.
        if (command.closeInput)
            close(0);
        if (command.closeOutput)
            close(1);
        if (command.closeErrors)
            close(2);
        // The ending signals as a plain start leaves them, whatever this test was started under.
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            signal(signalNumber, SIG_DFL);
        // Ignored signals stay ignored across exec. Setting them after the defaults lets this list
        // override the three above.
        for (int signalNumber : command.ignoredSignals)
            signal(signalNumber, SIG_IGN);
        execProgram(words, command.workingDir, command.environment);
    }
    // If the parent kept its write end, the pipe would not report its end when the child exits.
    close(pipeFds[1]);
    // readWhatArrived reads until nothing is left, which on a blocking pipe would hang after the
    // last byte.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    game.pid = pid;
    game.outputFd = pipeFds[0];
    if (command.captureErrors) {
        close(errorFds[1]);
        fcntl(errorFds[0], F_SETFL, O_NONBLOCK);
        game.errorFd = errorFds[0];
    }
    return pid > 0;
}

bool waitForWindow(GameProcess& game, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    while (msSince(start) < timeoutMs) {
        std::string found;
        if (runCapture({"xdotool", "search", "--onlyvisible", "--name", "Quendra Burger Simulator"}, found) == 0 &&
            !found.empty()) {
            game.windowId = found.substr(0, found.find('\n'));
            return true;
        }
        // Draining the pipes keeps a talkative game from blocking on a full one before its window
        // appears; the wait for output also spaces out the searches.
        pumpOutput(game, 100);
        pumpErrors(game, 0);
    }
    return false;
}

namespace {

// Appends what has arrived on a non-blocking pipe, waiting at most timeoutMs for something; at
// the end of the pipe it is closed and fd set to -1.
void readWhatArrived(int& fd, std::string& into, int timeoutMs) {
    if (fd < 0)
        return;
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        into.append(buffer, static_cast<size_t>(n));
    // Only 0 marks the end; -1, as when nothing more has arrived yet, leaves the descriptor open
    // for the next call.
    if (n == 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

void pumpErrors(GameProcess& game, int timeoutMs) {
    readWhatArrived(game.errorFd, game.errors, timeoutMs);
}

// Takes the number from the line of /proc/<pid>/status that starts with field: with "VmRSS:", a
// line "VmRSS:  5120 kB" gives 5120, as atol skips blanks and stops at the unit. The field must
// include the colon, or atol would meet it and give 0. The result is -1 when the file cannot be
// opened or no line fits.
long residentKb(const GameProcess& game, const char* field) {
    FILE* status = std::fopen(("/proc/" + std::to_string(game.pid) + "/status").c_str(), "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kb = std::atol(line + length);
    std::fclose(status);
    return kb;
}

void pumpOutput(GameProcess& game, int timeoutMs) {
    readWhatArrived(game.outputFd, game.pending, timeoutMs);  // -1 at the end: the game has exited
    splitLines(game);
}

// Lines already split are handed out first, even with no time left or after the output has closed.
// A last line without a newline stays in pending and is not returned.
bool nextLine(GameProcess& game, std::string& line, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    while (game.nextLine >= game.lines.size()) {
        if (msSince(start) >= timeoutMs || game.outputFd < 0)
            return false;
        pumpOutput(game, 50);
    }
    line = game.lines[game.nextLine++];
    return true;
}

bool waitForLine(GameProcess& game, const std::string& text, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    std::string line;
    // The time left shrinks with each line, and lines passed over are consumed, so a later call
    // does not find them.
    while (nextLine(game, line, timeoutMs - msSince(start)))
        if (line == text)
            return true;
    return false;
}

bool sendKey(const GameProcess& game, const std::string& key) {
    return runXdotool({"key", "--window", game.windowId, key});
}

bool pressEscape(const GameProcess& game) {
    return runXdotool({"keydown", "--window", game.windowId, "Escape"});
}

bool clickAt(GameProcess& game, int x, int y, int button) {
    // Noted before xdotool runs, so the recorded time is not later than the click itself.
    if (button == 1)
        game.leftClicks.push_back(Clock::now());
    return runXdotool({"mousemove", "--window", game.windowId, std::to_string(x), std::to_string(y), "click",
                       std::to_string(button)});
}

int waitForExit(GameProcess& game, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    while (msSince(start) < timeoutMs) {
        // A game blocked on a full output pipe could not exit, so the pipe is drained during the
        // wait.
        if (game.outputFd >= 0)
            pumpOutput(game, 20);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // output closed: poll no longer waits
        int status = 0;
        const pid_t done = waitpid(game.pid, &status, WNOHANG);
        if (done == game.pid) {
            // Once reaped, the number may be given to another process; -1 keeps stopGame from
            // killing that one.
            game.pid = -1;
            game.signalled = WIFSIGNALED(status);
            pumpOutput(game, 0);
            pumpErrors(game, 0);
            // An end by SIGTERM, signal 15, gives 143; signalled tells it from a plain exit with
            // status 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    // On a time-out the process still runs and pid is kept, so stopGame can end it.
    return -1;
}

// Can follow waitForExit or an earlier stopGame, as each part is skipped once its field is -1.
void stopGame(GameProcess& game) {
    if (game.pid > 0) {
        kill(game.pid, SIGKILL);
        waitpid(game.pid, nullptr, 0);
        game.pid = -1;
    }
    if (game.outputFd >= 0) {
        close(game.outputFd);
        game.outputFd = -1;
    }
    if (game.errorFd >= 0) {
        close(game.errorFd);
        game.errorFd = -1;
    }
}

// Holds what earlier calls have read, including lines nextLine has handed out; it does not read
// the pipe itself.
std::string consoleText(const GameProcess& game) {
    std::string text;
    for (const std::string& line : game.lines)
        text += line + "\n";
    return text + game.pending;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    while (!done()) {
        if (msSince(start) > timeoutMs)
            return false;
        usleep(10000);
    }
    return true;
}

bool startWindowManager(GameProcess& windowManager, const std::vector<std::string>& options) {
    GameCommand openbox;
    openbox.words = {"openbox"};
    openbox.words.insert(openbox.words.end(), options.begin(), options.end());
    openbox.errorFile = "/dev/null";
    openbox.lineBuffered = false;
    return launchProgram(windowManager, openbox) &&
           waitUntil([] { return runProgram({"wmctrl", "-m"}).status == 0; });
}

void stopWindowManager(GameProcess& windowManager) {
    // A stopped process acts on SIGTERM only once it is continued.
    kill(windowManager.pid, SIGCONT);
    kill(windowManager.pid, SIGTERM);
    waitForExit(windowManager);
    stopGame(windowManager);
    // Clients take this root window property as the sign of a running window manager, so it must
    // not outlive openbox.
    runProgram({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
}

bool startXServer(GameProcess& server, std::string& display, const std::vector<std::string>& options) {
    GameCommand command;
    command.words = {"Xvfb"};
    command.words.insert(command.words.end(), options.begin(), options.end());
    // With -displayfd 1, Xvfb picks a free display number and writes it on standard output when it
    // is ready, so the line read below both names the display and ends the wait: "99" becomes
    // ":99".
    command.words.insert(command.words.end(), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    command.errorFile = "/dev/null";
    command.lineBuffered = false;
    std::string number;
    if (!launchProgram(server, command) || !nextLine(server, number, 20000))
        return false;
    display = ":" + number;
    return true;
}
