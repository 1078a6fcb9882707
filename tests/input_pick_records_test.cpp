// The choice among hit records, over selection buffers laid out by hand as GL lays them:
// name count, minimum depth, maximum depth, then the names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "input/picking.h"
#include "support/captured_output.h"
#include "support/row_name.h"

namespace {

const unsigned int farPlane = 4294967295u;

struct RecordCase {
    const char* what;
    int hitCount;                     // as glRenderMode would return it
    std::vector<unsigned int> words;  // the records, back to back
    int toolBefore;                   // item in hand before the pick
    const char* console;              // everything printed, byte for byte
    int toolAfter;
};

const RecordCase recordCases[] = {
    {"no record", 0, {}, 5, "", 5},
    {"only unnamed records", 3, {0, 10, 20, 0, 5, 9, 0, 1, farPlane}, 5, "", 5},
    {"a nearer unnamed record before a named one", 2, {0, 100, 200, 1, 5000, 6000, 4}, 0,
     "Name of hit texture: 4\nPalette hit\n", 4},
    {"a nearer unnamed record after a named one", 2, {1, 5000, 6000, 7, 0, 1, 2}, 0,
     "Name of hit texture: 7\nPalette hit\n", 7},
    {"two named records with equal depth: the earlier wins", 2, {1, 300, 900, 5, 1, 300, 400, 8}, 0,
     "Name of hit texture: 5\nPalette hit\n", 5},
    {"a later named record that is nearer wins", 3, {1, 700, 900, 3, 1, 200, 400, 6, 1, 201, 300, 8}, 0,
     "Name of hit texture: 6\nPalette hit\n", 6},
    {"depths compare unsigned, above 2^31 is far", 2, {1, 0x10000000u, 0x20000000u, 5, 1, 0x90000000u, 0x9000000fu, 7},
     0, "Name of hit texture: 5\nPalette hit\n", 5},
    {"a named record on the far plane is never chosen", 1, {1, farPlane, farPlane, 6}, 3, "", 3},
    {"the far plane loses, a nearer named record after it wins", 2, {1, farPlane, farPlane, 6, 1, farPlane - 1, farPlane, 8},
     3, "Name of hit texture: 8\nPalette hit\n", 8},
    {"a record with two names is chosen but picks nothing", 2, {2, 100, 200, 3, 4, 1, 500, 600, 8}, 0, "", 0},
    {"a two-name record is stepped over by its length", 2, {2, 900, 950, 3, 4, 1, 100, 200, 7}, 0,
     "Name of hit texture: 7\nPalette hit\n", 7},
    {"a negative count walks nothing", -1, {1, 100, 200, 6}, 0, "", 0},
    {"only as many records as counted are walked", 1, {1, 500, 600, 4, 1, 100, 200, 8}, 0,
     "Name of hit texture: 4\nPalette hit\n", 4},
    {"a burger takes the item in hand", 2, {0, 50, 60, 1, 400, 500, 1}, 6, "Name of hit texture: 1\nBurger hit\n", 0},
    {"a name nobody answers is still printed", 1, {1, 100, 200, 42}, 6, "Name of hit texture: 42\n", 6},
};

class PickRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(PickRecords, ChoosesTheNearestNamedRecord) {
    const RecordCase& c = GetParam();
    static unsigned int buffer[selectBufferSize];  // the walk is bounded by the real buffer's length
    std::fill(buffer, buffer + selectBufferSize, 0xDEADBEEFu);
    std::copy(c.words.begin(), c.words.end(), buffer);
    for (BurgerSlot& slot : game.slots)
        slot = BurgerSlot{3.0, 0, 0, 0, 0, 0, 0};
    game.selectedTool = c.toolBefore;

    const std::string console = stdoutOf([&] { pickNearestHit(c.hitCount, buffer); });

    EXPECT_EQ(console, c.console) << c.what;
    EXPECT_EQ(game.selectedTool, c.toolAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, PickRecords, testing::ValuesIn(recordCases), nameOfRow<RecordCase>);

// The burger case above also changes that burger, and only it.
TEST(PickRecordsBurger, MustardInHandGoesOnThePickedSlotOnly) {
    static unsigned int buffer[selectBufferSize] = {1, 100, 200, 2};
    for (BurgerSlot& slot : game.slots)
        slot = BurgerSlot{5.0, 0, 0, 0, 0, 0, 0};
    game.selectedTool = 6;
    EXPECT_EQ(stdoutOf([&] { pickNearestHit(1, buffer); }), "Name of hit texture: 2\nBurger hit\n");
    EXPECT_EQ(game.slots[2].mustard, 1);
    EXPECT_EQ(game.slots[0].mustard + game.slots[1].mustard, 0);
    EXPECT_EQ(game.selectedTool, 0);
}

// The walk never leaves the 1024 words: a record that ends on the last word is read, one whose
// names would run past the end is not, and a count larger than the buffer holds stops there.
// The words just past the buffer hold a near record's name, so a walk beyond it would show.
struct BoundCase {
    const char* what;
    int hitCount;
    int lastStart;               // the last record starts at word 1020 or 1021
    unsigned int lastNameCount;  // names claimed by that record
    const char* console;
};

const BoundCase boundCases[] = {
    {"a record ending on the last word", 341, 1020, 1, "Name of hit texture: 8\nPalette hit\n"},
    {"a count beyond the buffer", 100000, 1020, 1, "Name of hit texture: 8\nPalette hit\n"},
    {"a record claiming a name past the end", 341, 1020, 2, ""},
    {"a one-name record starting at word 1021", 341, 1021, 1, ""},
};

class PickRecordBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(PickRecordBounds, StaysInsideTheBuffer) {
    const BoundCase& c = GetParam();
    static unsigned int words[selectBufferSize + 4];
    std::fill(words, words + selectBufferSize, 0u);  // unnamed records of three words from word 0
    std::fill(words + selectBufferSize, words + selectBufferSize + 4, 5u);
    if (c.lastStart == 1021) {
        // 339 unnamed records in words 0 to 1016, then one named on the far plane, never chosen.
        const unsigned int far[4] = {1, farPlane, farPlane, 7};
        std::copy(far, far + 4, words + 1017);
    }
    words[c.lastStart] = c.lastNameCount;
    words[c.lastStart + 1] = 10;
    words[c.lastStart + 2] = 20;
    if (c.lastStart + 3 < selectBufferSize)
        words[c.lastStart + 3] = 8;
    game.selectedTool = 0;
    EXPECT_EQ(stdoutOf([&] { pickNearestHit(c.hitCount, words); }), c.console) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, PickRecordBounds, testing::ValuesIn(boundCases), nameOfRow<BoundCase>);


}  // namespace
