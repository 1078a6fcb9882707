// display - the one place where anything is drawn: a render pass, or a selection pass after a click.
#pragma once

// What a display pass did: drew a frame into the back buffer, to be shown, or ran a selection pass
// at the pending click, GL's count of its hit records given and the records in game.selectBuffer.
struct DisplayPass {
    bool selection;
    int hitCount;
};

// One display pass: the frame, or a selection pass when a pick is pending. Showing the frame and
// taking the pick are the loop's (loop/turn).
DisplayPass drawDisplayPass();

// The green cross at the middle of the view, drawn while mouse look is on.
void drawCrosshair();

// Once, right after the first frame is shown: draws every kind of object (a burger in each stage
// of the box's path, every topping, every glyph) and a selection pass once into the back buffer,
// then clears it, without a swap, so that the driver's one-off costs (llvmpipe compiles its
// shaders on first use) are not paid in play. The game's state record and the GL state are left exactly as they were,
// and nothing is printed.
void warmUpDrawing();
