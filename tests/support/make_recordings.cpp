// make_recordings - plays the stored sessions of tests/recordings with real xdotool input and keeps
// each one's recording and its console output. Run by tools/make-recordings.sh inside an X server;
// the files it writes are the reference that later versions of the game must replay unchanged.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/served_order.h"

namespace {

// One session being recorded: the game, where its recording goes, and the first step that failed.
struct Session {
    GameProcess game;
    std::string recording;
    std::string failure;

    bool check(bool ok, const std::string& what) {
        if (!ok && failure.empty())
            failure = what;
        return failure.empty();
    }
    bool xdotool(std::vector<std::string> arguments) {
        for (std::string& word : arguments)
            if (word == "WINDOW")
                word = game.windowId;
        return check(runXdotool(arguments), "xdotool could not send its input");
    }
    bool key(const std::string& name) { return check(sendKey(game, name), "the key " + name + " was not sent"); }
    bool line(const std::string& text, int timeoutMs = 30000) {
        return check(waitForLine(game, text, timeoutMs), "the console did not print \"" + text + "\"");
    }
    bool prefix(const std::string& start, int timeoutMs = 30000) {
        const Clock::time_point begun = Clock::now();
        std::string l;
        while (nextLine(game, l, timeoutMs - msSince(begun)))
            if (l.rfind(start, 0) == 0)
                return true;
        return check(false, "the console printed no line beginning \"" + start + "\"");
    }
    bool recorded(const std::string& pattern) {
        return check(fileGetsLine(recording, pattern), "the recording got no line \"" + pattern + "\"");
    }
    bool recordedAfter(const std::string& first, const std::string& then) {
        return check(fileGetsLineAfter(recording, first, then),
                     "the recording got no line \"" + then + "\" after \"" + first + "\"");
    }
    // Moves the pointer and clicks the left button there; waits until the release is recorded.
    bool click(int x, int y) {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return xdotool({"mousemove", "--window", "WINDOW", std::to_string(x), std::to_string(y), "click", "1"}) &&
               recorded("button [0-9]+ up 0 " + at);
    }
};

// Left clicks over a grid across the whole window, a few frames apart: after the camera has moved, what each one picks (or that it picks
// nothing) tells where the camera went.
void clickGrid(Session& s) {
    std::vector<std::string> clicks;
    for (int y = 90; y <= 450; y += 60)
        for (int x = 45; x <= 465; x += 35)
            clicks.insert(clicks.end(), {"mousemove", "--window", "WINDOW", std::to_string(x), std::to_string(y),
                                         "click", "1", "sleep", "0.05"});
    s.xdotool(clicks) && s.recorded("button [0-9]+ up 0 465 450");
}

// (a) A whole order served with the mouse: each item from its tile onto the riding burger.
void servedOrder(Session& s) {
    s.check(playServedOrder(s.game) == "", "the order was not served");
}

// (b) 400 points first, so that each waste's cost shows in the score; then a burger left alone
// three times: wasted, faster, and the game is over.
void wasteToGameOver(Session& s) {
    for (int i = 0; i < 4; ++i)
        s.key("l") && s.prefix("Spawn delay time to next burger ");
    s.key("o") && s.line("Burger spawned in slot 0") && s.line("Game Over", 120000);
}

// (c) Mouse look: the pointer off the centre, each flying key held a moment (longer than its
// opposite, so the camera ends away from where it began), mouse look off, then the grid clicked.
void mouseLook(Session& s) {
    if (!(s.key("space") && s.line("Mouse look on")))
        return;
    s.xdotool({"mousemove", "--window", "WINDOW", "262", "244"}) && s.recorded("passive [0-9]+ 262 244");
    struct Held {
        const char* key;
        const char* seconds;
    };
    for (const Held& held : {Held{"w", "0.2"}, Held{"x", "0.1"}, Held{"d", "0.2"}, Held{"a", "0.1"},
                             Held{"z", "0.2"}, Held{"c", "0.1"}, Held{"e", "0.2"}, Held{"q", "0.1"}}) {
        const std::string code = std::to_string(static_cast<int>(held.key[0]));
        s.xdotool({"keydown", "--window", "WINDOW", held.key, "sleep", held.seconds, "keyup", "--window", "WINDOW",
                   held.key}) &&
            s.recorded("key [0-9]+ up " + code + " .*");
    }
    // The warp back to the centre clears the turn before mouse look goes off.
    s.xdotool({"mousemove", "--window", "WINDOW", "246", "253"}) &&
        s.recordedAfter("passive [0-9]+ 246 253", "passive [0-9]+ 250 250");
    if (s.key("space") && s.line("Mouse look off"))
        clickGrid(s);
}

// (d) With mouse look off: right drags (forward and roll) and middle drags (yaw and pitch), each
// partly undone by the next, then the grid clicked.
void drags(Session& s) {
    struct Drag {
        const char* xdotoolButton;
        const char* glutButton;
        const char* x;
        const char* y;
    };
    for (const Drag& drag : {Drag{"3", "2", "280", "210"}, Drag{"3", "2", "235", "265"}, Drag{"2", "1", "270", "240"},
                             Drag{"2", "1", "240", "255"}})
        s.xdotool({"mousemove", "--window", "WINDOW", "250", "250", "mousedown", drag.xdotoolButton, "mousemove",
                   "--window", "WINDOW", drag.x, drag.y, "sleep", "0.3", "mouseup", drag.xdotoolButton}) &&
            s.recorded(std::string("motion [0-9]+ ") + drag.x + " " + drag.y) &&
            s.recorded(std::string("button [0-9]+ up ") + drag.glutButton + " .*");
    clickGrid(s);
}

// (e) "o", the statistics while a burger rides, "o" again during the game, 100 extra points, and
// the statistics once more.
void statisticsAndRestart(Session& s) {
    s.key("o") && s.line("Burger spawned in slot 0") && s.key("p") && s.prefix("FPS: ") && s.key("o") &&
        s.line("Burger spawned in slot 0") && s.key("l") && s.prefix("Spawn delay time to next burger ") &&
        s.key("p") && s.prefix("FPS: ");
}

struct Recipe {
    const char* name;
    std::function<void(Session&)> play;
};

const Recipe recipes[] = {
    {"served-order", servedOrder},
    {"waste-to-game-over", wasteToGameOver},
    {"mouse-look", mouseLook},
    {"drags", drags},
    {"statistics-and-restart", statisticsAndRestart},
};

// Plays one recipe from start-up to Escape; writes NAME.rec and NAME.out into the folder.
bool record(const Recipe& recipe, const std::string& folder) {
    Session s;
    s.recording = folder + "/" + recipe.name + ".rec";
    GameCommand command = builtGame();
    command.words.insert(command.words.end(), {"--record", s.recording});
    if (s.check(startProgram(s.game, command), "the game's window did not appear") && s.line("text-0.ppm Works"))
        recipe.play(s);
    if (s.failure.empty())
        s.check(pressEscape(s.game), "Escape was not sent") &&
            s.check(waitForExit(s.game) == 0, "Escape did not end the game with status 0");
    stopGame(s.game);
    if (!s.failure.empty()) {
        std::fprintf(stderr, "make_recordings: %s: %s\n", recipe.name, s.failure.c_str());
        return false;
    }
    std::string output;
    for (const std::string& l : s.game.lines)
        output += l + "\n";
    std::ofstream(folder + "/" + recipe.name + ".out", std::ios::binary) << output << s.game.pending;
    std::printf("%s: %zu console lines\n", recipe.name, s.game.lines.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_recordings FOLDER [NAME...]\n");
        return 2;
    }
    const std::vector<std::string> wanted(argv + 2, argv + argc);
    for (const std::string& name : wanted) {
        bool known = false;
        for (const Recipe& recipe : recipes)
            known = known || name == recipe.name;
        if (!known) {
            std::fprintf(stderr, "make_recordings: no session is called %s\n", name.c_str());
            return 2;
        }
    }
    bool ok = true;
    for (const Recipe& recipe : recipes) {
        bool chosen = wanted.empty();
        for (const std::string& name : wanted)
            chosen = chosen || name == recipe.name;
        if (chosen)
            ok = record(recipe, argv[1]) && ok;
    }
    return ok ? 0 : 1;
}
