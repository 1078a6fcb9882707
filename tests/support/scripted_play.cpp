// scripted_play - a test's own copy of the rules it plays by, so the game's code is never its oracle.
#include "support/scripted_play.h"

#include <cstdlib>
#include <sstream>

#include "support/served_order.h"

// [SECTION] The rules

GameDraws::GameDraws(unsigned int seed) : generator{}, buffer{} {
    initstate_r(seed, buffer, sizeof buffer, &generator);
}

double GameDraws::next() {
    int32_t value = 0;
    random_r(&generator, &value);
    return (value / 65536) / 32767.0;  // the top 15 of its 31 bits
}

OrderItem drawOrderItem(GameDraws& draws) {
    OrderItem item = {};
    for (uint8_t OrderItem::*flag :
         {&OrderItem::lettuce, &OrderItem::pickles, &OrderItem::mayo, &OrderItem::mustard, &OrderItem::ketchup})
        item.*flag = draws.next() < 0.75 ? 1 : 0;
    return item;
}

int drawSpawnDelay(GameDraws& draws, int level) {
    return static_cast<int>(10000 - 500.0 * level * draws.next());
}

// [SECTION] The console

std::string orderLines(int stamp, const std::vector<OrderItem>& items, int countdown) {
    std::string text = "Burger order at " + std::to_string(stamp) + " has " + std::to_string(items.size()) + " items\n";
    const char* names[] = {"Lettuce", "Pickles", "Mayo", "Mustard", "Ketchup"};
    for (size_t i = 0; i < items.size(); ++i) {
        text += "Burger " + std::to_string(i) + "\n";
        const uint8_t flags[] = {items[i].lettuce, items[i].pickles, items[i].mayo, items[i].mustard, items[i].ketchup};
        for (int t = 0; t < 5; ++t)
            if (flags[t] == 1)
                text += std::string(names[t]) + "\n";
    }
    return text + "Spawn delay time to next burger " + std::to_string(countdown) + "\n";
}

std::string spawnLines(int slot, int delay) {
    return "Burger spawned in slot " + std::to_string(slot) + "\nSpawn delay time to next burger " +
           std::to_string(delay) + "\n";
}

std::string pickLines(int name) {
    return "Name of hit texture: " + std::to_string(name) + "\n" + (name <= 2 ? "Burger hit\n" : "Palette hit\n");
}

// [SECTION] Whole games

namespace {

// Slot 0 and the countdown, as the rules move them in a game of one-burger orders at level 1.
struct Belt {
    bool running = false;   // an order has been made: the countdown runs
    bool over = false;      // game over: nothing spawns
    int countdown = 2000;   // ms to the next spawn
    double speed = 1.0;     // belt units a second
    double position = -1;   // slot 0's burger; negative when the slot is empty
};

enum TurnEvent { quietTurn, spawnTurn, endTurn };

// One idle turn of frameMs: the countdown, a spawn into the empty slot, the belt's step.
TurnEvent playTurn(ScriptedGame& g, Belt& belt, GameDraws& draws, int frameMs) {
    playTurns(g.script, 1, frameMs);
    if (belt.running)
        belt.countdown = belt.countdown - frameMs < 0 ? 0 : belt.countdown - frameMs;
    TurnEvent event = quietTurn;
    if (belt.running && !belt.over && belt.countdown <= 0 && belt.position < 0) {
        belt.position = 0;
        belt.countdown = drawSpawnDelay(draws, 1);
        g.console += spawnLines(0, belt.countdown);
        event = spawnTurn;
    }
    if (belt.position >= 0) {
        belt.position += frameMs * belt.speed * 0.001;
        if (belt.position >= 16)
            event = endTurn;
    }
    return event;
}

// Turns of frameMs until one brings the event.
void playUntil(ScriptedGame& g, Belt& belt, GameDraws& draws, int frameMs, TurnEvent until) {
    while (playTurn(g, belt, draws, frameMs) != until) {
    }
}

int elapsedOf(const SessionScript& script) {
    return static_cast<int>(script.wallMs - scriptStartMs);
}

}  // namespace

ScriptedGame servedOrderGame(unsigned int seed, bool toGameOver, int hundreds) {
    ScriptedGame g;
    g.script = startScript(seed, scriptStartMs);
    SessionScript& s = g.script;
    GameDraws draws(seed);
    Belt belt;
    g.console = "Started\ntext-0.ppm Works\n";

    playTurn(g, belt, draws, buildFrameMs);
    for (int n = 0; n < hundreds; ++n) {
        pressKey(s, 'l');  // before the first game: a refresh of an order of no burgers
        g.console += orderLines(0, {}, 2000);
    }
    pressKey(s, 'o');
    belt.running = true;
    g.firstItem = drawOrderItem(draws);
    g.console += orderLines(elapsedOf(s), {g.firstItem}, 2000);
    playUntil(g, belt, draws, waitFrameMs, spawnTurn);

    // Built while it rides: each item's tile, then on the next turn the burger where it stands.
    for (int tile : tilesWanted(g.firstItem)) {
        int x = 0, y = 0;
        playTurn(g, belt, draws, buildFrameMs);
        tileOnScreen(tile, x, y);
        recordClick(s, x, y, tile);
        g.console += pickLines(tile);
        playTurn(g, belt, draws, buildFrameMs);
        burgerOnScreen(belt.position, x, y);
        recordClick(s, x, y, 0);
        g.console += pickLines(0);
    }

    // Served at the end of the belt; the fulfilled order makes the next one, which reads the clock.
    playUntil(g, belt, draws, waitFrameMs, endTurn);
    readClock(s);
    belt.position = -1;
    belt.countdown = 2000;
    g.servedTurn = s.turn;
    g.secondItem = drawOrderItem(draws);
    const int stamp = elapsedOf(s);
    g.console += "Burger is served!  Score: " + std::to_string(100 * hundreds + 50) + "\nOrder fulfilled\n" +
                 orderLines(stamp, {g.secondItem}, 2000);
    g.servedConsole = g.console;
    if (toGameOver) {
        // Three burgers go by untouched, the belt half a unit a second faster after each.
        for (int wasted = 1; wasted <= 3; ++wasted) {
            playUntil(g, belt, draws, waitFrameMs, spawnTurn);
            playUntil(g, belt, draws, waitFrameMs, endTurn);
            belt.position = -1;
            belt.speed += 0.5;
            g.console += "Burger is wasted!  Score: 0\nnumburgers now 0\n" + orderLines(stamp, {g.secondItem}, belt.countdown);
        }
        belt.over = true;
        g.console += "Game Over\n";
    }
    for (int n = 0; n < 3; ++n)
        playTurn(g, belt, draws, buildFrameMs);
    return g;
}

SessionScript scriptUpTo(const SessionScript& script, int turn) {
    SessionScript cut = script;
    cut.lines.clear();
    for (const std::string& line : script.lines) {
        std::istringstream words(line);
        std::string kind;
        int lineTurn = 0;
        words >> kind >> lineTurn;
        if (lineTurn <= turn)
            cut.lines.push_back(line);
    }
    cut.turn = turn;
    return cut;
}
