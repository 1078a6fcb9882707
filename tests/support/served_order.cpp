// served_order - the console and the start-up camera are all it needs to play.
#include "support/served_order.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "support/console_lines.h"
#include "support/elapsed.h"
#include "support/kitchen_places.h"
#include "support/startup_camera.h"

namespace {

void project(Vec p, int& x, int& y) {
    const Vec w = toWindow(p);
    x = static_cast<int>(std::lround(w.x));
    y = static_cast<int>(std::lround(w.y));
}

// Skips the belt's own lines up to the pick line of one click, which must name the object
// clicked, and the line of condiment application that follows it at once.
std::string expectPick(GameProcess& game, int name, const std::string& answer) {
    std::string line;
    while (nextLine(game, line, 5000)) {
        if (line.rfind("Name of hit texture: ", 0) != 0)
            continue;
        if (line != "Name of hit texture: " + std::to_string(name))
            return "a click on " + std::to_string(name) + " printed \"" + line + "\"";
        if (!nextLine(game, line, 1000) || line != answer)
            return "the pick of " + std::to_string(name) + " was answered by \"" + line + "\"";
        return "";
    }
    return "the click on " + std::to_string(name) + " picked nothing";
}

// The next order block, which must be a one-burger order: its wanted tiles and its stamp.
std::string readOrder(GameProcess& game, std::vector<int>& wanted, int& stamp) {
    ConsoleOrder order;
    if (!readOrderLines(game, order))
        return "the order's lines were not as expected";
    if (order.items.size() != 1 || order.spawnDelay != 2000)
        return "not a one-burger order with the first delay of 2000 ms";
    wanted = tilesWanted(order.items[0]);
    stamp = order.startTime;
    return "";
}

}  // namespace

void tileOnScreen(int name, int& x, int& y) {
    project(tileCentre(name), x, y);
}

void burgerOnScreen(double position, int& x, int& y) {
    project({position - 7, 0.45, 0}, x, y);
}

std::vector<int> tilesWanted(const OrderItem& item) {
    const uint8_t flags[] = {item.lettuce, item.pickles, item.mayo, item.mustard, item.ketchup};
    std::vector<int> tiles;
    for (int tile = lettuceTile; tile < topBunTile; ++tile)
        if (flags[tile - lettuceTile] == 1)
            tiles.push_back(tile);
    tiles.push_back(topBunTile);
    return tiles;
}

std::string readOrderAfter(GameProcess& game, int afterStamp, std::vector<int>& wanted, int& stamp) {
    const std::regex orderLine("Burger order at (-?[0-9]+) has [0-9]+ items");
    std::string line;
    std::smatch match;
    do {
        if (!nextLine(game, line))
            return "no order was printed";
    } while (!std::regex_match(line, match, orderLine) || std::atoi(match[1].str().c_str()) <= afterStamp);
    game.nextLine -= 1;  // the block is read as a whole, from its order line
    return readOrder(game, wanted, stamp);
}

std::string buildBurger(GameProcess& game, int slot, const std::vector<int>& wanted, Clock::time_point spawned,
                        const std::function<void()>& between) {
    // The first item goes on while the box is still under the hood's roof (its open end is at
    // position 3): the roof carries no name, so it does not stand in the way.
    for (size_t i = 0; i < wanted.size(); ++i) {
        int x = 0, y = 0;
        tileOnScreen(wanted[i], x, y);
        if (!clickAt(game, x, y))
            return "a click could not be sent";
        std::string failure = expectPick(game, wanted[i], "Palette hit");
        const double position = secondsSince(spawned);  // one belt unit per second
        if (position >= 13)
            return "too slow: the box is about to close";
        if (i == 0 && position >= 3)
            return "the first burger click came after the box left the hood";
        burgerOnScreen(position + 0.05, x, y);
        if (failure.empty() && !clickAt(game, x, y))
            return "a click could not be sent";
        if (failure.empty())
            failure = expectPick(game, slot, "Burger hit");
        if (!failure.empty())
            return failure;
        if (between)
            between();
    }
    return "";
}

std::string playServedOrder(GameProcess& game, const std::function<void()>& built) {
    if (!sendKey(game, "o"))
        return "the \"o\" key could not be sent";
    std::vector<int> wanted;
    int stamp = 0;
    const std::string order = readOrder(game, wanted, stamp);
    if (!order.empty())
        return order;
    if (!waitForLine(game, "Burger spawned in slot 0", 10000))
        return "no burger spawned";
    const Clock::time_point spawned = Clock::now();

    // Build it while it rides: a tile, then the burger where it is now, one item per click.
    const std::string failure = buildBurger(game, 0, wanted, spawned);
    if (!failure.empty())
        return failure;
    if (built)
        built();

    // At the end of the belt it is judged against the order and served.
    if (!waitForLine(game, "Burger is served!  Score: 50", 25000))
        return "the burger was not served";
    std::string line;
    if (!nextLine(game, line) || line != "Order fulfilled")
        return "served, then \"" + line + "\" instead of \"Order fulfilled\"";
    return "";
}
