// fake_clock - stands in for the game's clock (elapsedMs) when the rules are tested without a window.
#include "support/fake_clock.h"

#include "game/frame_clock.h"

namespace {

int fakeNow = 0;

}  // namespace

void setElapsedMs(int ms) {
    fakeNow = ms;
}

int elapsedMs() {
    return fakeNow;
}
