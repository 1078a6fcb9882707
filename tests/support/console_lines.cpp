// console_lines - console lines read through game_process, checked with GoogleTest.
#include "support/console_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

// Checks the game's console line by line: nextLine supplies the lines, and a mismatch or a
// time-out becomes a failure of the running test. Start-up lines are compared whole through
// expectLine, while an order block is parsed back into a ConsoleOrder. These functions advance the
// same position in the GameProcess, so they must be called in the order in which the game prints.
std::string expectLine(GameProcess& game, int timeoutMs) {
    std::string line;
    EXPECT_TRUE(nextLine(game, line, timeoutMs)) << "no console line within " << timeoutMs << " ms";
    return line;
}

void expectStartUpLines(GameProcess& game) {
    EXPECT_EQ(expectLine(game), "Started");
    EXPECT_EQ(expectLine(game), "text-0.ppm Works");
}

namespace {

struct ToppingLine {
    const char* text;
    uint8_t OrderItem::*flag;
};

// readOrderLines searches this table forwards, so the order of its entries is the order in which
// topping lines are accepted.
const ToppingLine toppingLines[] = {
    {"Lettuce", &OrderItem::lettuce}, {"Pickles", &OrderItem::pickles}, {"Mayo", &OrderItem::mayo},
    {"Mustard", &OrderItem::mustard}, {"Ketchup", &OrderItem::ketchup},
};

// Whether the line is exactly prefix, a decimal number and suffix; the number.
bool numberAfter(const std::string& line, const char* prefix, const char* suffix, int& value) {
    const size_t length = std::strlen(prefix);
    if (line.compare(0, length, prefix) != 0)
        return false;
    int consumed = 0;
    if (std::sscanf(line.c_str() + length, "%d%n", &value, &consumed) != 1)
        return false;
    // %n gave the characters sscanf used, so the comparison starts right after the number: in "
    // has 3 items" the rest must be exactly " items".
    return line.substr(length + consumed) == suffix;
}

}  // namespace

bool readOrderLines(GameProcess& game, ConsoleOrder& order, int timeoutMs) {
    order = ConsoleOrder{};
    std::string line;
    if (!nextLine(game, line, timeoutMs)) {
        ADD_FAILURE() << "no order line within " << timeoutMs << " ms";
        return false;
    }
    const size_t has = line.find(" has ");
    int size = -1;
    // A size of 0 is accepted; the item loop is then skipped and the spawn delay line must follow
    // at once.
    if (has == std::string::npos || !numberAfter(line.substr(0, has), "Burger order at ", "", order.startTime) ||
        !numberAfter(line.substr(has), " has ", " items", size) || size < 0 || size > maxOrderSize) {
        ADD_FAILURE() << "not an order line: \"" << line << "\"";
        return false;
    }
    for (int i = 0; i < size; ++i) {
        if (!nextLine(game, line, timeoutMs) || line != "Burger " + std::to_string(i)) {
            ADD_FAILURE() << "expected \"Burger " << i << "\", read \"" << line << "\"";
            return false;
        }
        OrderItem item = {};
        size_t next = 0;  // toppings come in their fixed order, each at most once
        for (;;) {
            if (!nextLine(game, line, timeoutMs)) {
                ADD_FAILURE() << "the order stopped after \"" << line << "\"";
                return false;
            }
            // Starting at next refuses repeats and earlier toppings: after "Mayo", entry 2, the
            // search begins at 3, so "Pickles" ends the item.
            size_t t = next;
            while (t < 5 && line != toppingLines[t].text)
                ++t;
            if (t == 5)
                break;
            item.*toppingLines[t].flag = 1;
            next = t + 1;
        }
        order.items.push_back(item);
        game.nextLine -= 1;  // the line that ended the item belongs to what follows
    }
    if (!nextLine(game, line, timeoutMs) ||
        !numberAfter(line, "Spawn delay time to next burger ", "", order.spawnDelay)) {
        ADD_FAILURE() << "expected the spawn delay line, read \"" << line << "\"";
        return false;
    }
    return true;
}
