// frame_choice - a binary search over the turns' times.
#include "offscreen/frame_choice.h"

#include <algorithm>
#include <cmath>

namespace {

// k / fps as a double: a correctly rounded division, so 3 / 30 is the very double "0.1" reads as.
double frameTime(long frame, int fps) {
    return static_cast<double>(frame) / fps;
}

}  // namespace

int turnForFrame(const double* turnTimes, int turnCount, long frame, int fps) {
    const double* after = std::upper_bound(turnTimes, turnTimes + turnCount, frameTime(frame, fps));
    return static_cast<int>(after - turnTimes) - 1;
}

long framesForRecording(double lastTurnTime, int fps) {
    if (!(lastTurnTime >= 0))
        return 1;
    long frames = static_cast<long>(std::floor(lastTurnTime * fps)) + 1;
    // The product may round either way across a whole number: settle it by the division itself.
    while (frames > 1 && frameTime(frames - 1, fps) > lastTurnTime)
        --frames;
    while (frameTime(frames, fps) <= lastTurnTime)
        ++frames;
    return frames;
}
