// input_queue - the records waiting for the next turn, first in, first out.
#include "input/input_queue.h"

#include "game/game_state.h"
#include "input/handlers.h"
#include "input/input_state.h"
#include "input/pointer.h"

void queueInput(const InputRecord& record) {
    inputState.pending.push_back(record);
}

bool takeInput(InputRecord& record) {
    std::deque<InputRecord>& pending = inputState.pending;
    if (pending.empty())
        return false;
    // Copied out before pop_front, which destroys the front element.
    record = pending.front();
    pending.pop_front();
    return true;
}

bool reachesGame(const InputRecord& record) {
    // Keys, buttons, drags and reshapes pass whether mouse look is on or off; with it on, a drag
    // also moves the look pointer, through handleMouseDrag.
    if (record.kind != inputPassive)
        return true;
    // A recorded motion skips the pointerLetGo test, which concerns the player's real pointer, not
    // the recorded one.
    return game.mouseLook != 0 && (record.source == fromRecording || !pointerLetGo());
}

void deliverInput(const InputRecord& record) {
    const int* v = record.values;
    switch (record.kind) {
    case inputKeyDown:
        handleKeyDown(static_cast<unsigned char>(v[0]), v[1], v[2]);
        break;
    case inputKeyUp:
        handleKeyUp(static_cast<unsigned char>(v[0]), v[1], v[2]);
        break;
    case inputButton:
        handleMouseButton(v[0], v[1], v[2], v[3]);
        break;
    case inputDrag:
        handleMouseDrag(v[0], v[1]);
        break;
    case inputPassive:
        handlePassiveMotion(v[0], v[1]);
        break;
    case inputReshape:
        // Called with no null check, so useFrontEnd must have run before a reshape is delivered.
        inputState.frontEnd.followWindowSize(v[0], v[1]);
        break;
    }
}
