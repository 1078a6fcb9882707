// display - the one place where anything is drawn: a render pass, or a selection pass after a click.
#pragma once

// What a display pass did: a frame drawn into the back buffer, or a selection pass at the pending
// click with GL's count of hit records (the records in game.selectBuffer).
struct DisplayPass {
    bool selection;
    int hitCount;
};

// One display pass: the frame, or a selection pass when a pick is pending. Showing the frame and
// taking the pick are the loop's (loop/turn).
DisplayPass drawDisplayPass();

// The green cross at the middle of the view, drawn while mouse look is on.
void drawCrosshair();

// Once, after the first frame is shown: draws every kind of object (each stage of the box's path,
// every topping and glyph) and selection passes into the back buffer, cleared unswapped, so the
// driver's one-off costs (llvmpipe compiles shaders on first use) are not paid in play. The game
// record and the GL state are left byte for byte as found; nothing is printed.
void warmUpDrawing();
