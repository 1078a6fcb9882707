// Starts on an X server that has no other client. Such a server (a fresh Xvfb without -noreset,
// as xvfb-run starts it) resets whenever its last client leaves; a start must not depend on
// whether the toolkit connects before or after a connection of the game's own goes away.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/game_process.h"

namespace {

const int starts = 30;

void stopProcess(GameProcess& process) {
    if (process.pid > 0)
        kill(process.pid, SIGTERM);
    waitForExit(process);
    stopGame(process);
}

// One start, with no other client on the server at any time: no xdotool, only the console.
// Empty when the game came up; else what went wrong.
std::string startAlone(const std::string& display) {
    GameCommand command = builtGame();
    command.environment = {"DISPLAY=" + display};
    command.captureErrors = true;
    GameProcess game;
    if (!launchProgram(game, command))
        return "the game could not be started";
    const bool up = waitForLine(game, "text-0.ppm Works", 30000);
    if (up) {
        kill(game.pid, SIGTERM);
        const int status = waitForExit(game);
        stopGame(game);
        return status == 128 + SIGTERM ? "" : "ended with status " + std::to_string(status);
    }
    const int status = waitForExit(game, 2000);
    pumpErrors(game, 0);
    stopGame(game);
    return "no window (status " + std::to_string(status) + "): " + game.errors;
}

TEST(FreshServer, EveryStartOpensItsWindow) {
    int failed = 0;
    for (int i = 0; i < starts; ++i) {
        GameProcess server;
        std::string display;
        ASSERT_TRUE(startXServer(server, display)) << "Xvfb did not start";
        const std::string failure = startAlone(display);
        stopProcess(server);
        if (!failure.empty()) {
            ++failed;
            ADD_FAILURE() << "start " << i + 1 << " on " << display << ": " << failure;
        }
    }
    EXPECT_EQ(failed, 0) << "of " << starts << " starts";
}

}  // namespace
