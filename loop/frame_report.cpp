// frame_report - measured where the loop runs each kind of work, so the session keeps no clock of its own.
#include "loop/frame_report.h"

#include "base/monotonic_clock.h"
#include "base/problems.h"

namespace {

double secondsSince(long long start) {
    return static_cast<double>(monotonicNs() - start) / 1e9;
}

}  // namespace

void noteTurnBegins() {
    WorkTimes& w = loopState.work;
    // Read before the count rises, since a count of 0 is what marks the first turn.
    if (w.turns == 0)
        w.firstTurn = monotonicNs();
    ++w.turns;
}

void noteWork(LoopWork work, long long start) {
    WorkTimes& w = loopState.work;
    // Work noted before the first turn is dropped, so that the sums cover the span reportFrames
    // measures from firstTurn.
    if (w.turns > 0)
        w.seconds[work] += secondsSince(start);
}

void reportFrames() {
    const WorkTimes& t = loopState.work;
    if (!t.reportAtEnd)
        return;
    const double whole = secondsSince(t.firstTurn);
    const int turns = t.turns;
    // With no turn begun, firstTurn is still 0 and the divisions below would be by zero.
    if (turns <= 0 || whole <= 0)
        return;
    // Seconds become milliseconds per turn: 500 turns in 2 s give 4 ms, reported beside 250
    // frames/s.
    const double perFrame = 1000 * whole / turns;
    const double idle = 1000 * t.seconds[workIdle] / turns;
    const double display = 1000 * t.seconds[workDisplay] / turns;
    const double input = 1000 * t.seconds[workInput] / turns;
    reportProblem("replay at max speed: %d frames in %.2f s, %.1f frames/s; per frame %.3f ms, "
                  "of which the game's own code %.3f ms (idle turn %.3f, display pass %.3f, input %.3f), "
                  "the rest %.3f ms",
                  turns, whole, turns / whole, perFrame, idle + display + input, idle, display, input,
                  perFrame - (idle + display + input));
}
