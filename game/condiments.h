// condiments - a picked name takes a palette item in hand or puts the item in hand on a burger.
#pragma once

// Pick names: 0-2 the burger in that slot, 3-8 the palette tiles, 666 answered but pushed by nothing.
enum PickName {
    pickLettuce = 3,
    pickPickles = 4,
    pickMayo = 5,
    pickMustard = 6,
    pickKetchup = 7,
    pickTopBun = 8,
    pickTea = 666,
};

// Acts on one picked name; changes only selectedTool and the slots' flags.
void applyPick(int name);
