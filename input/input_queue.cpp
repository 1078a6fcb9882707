// input_queue - the records waiting for the next turn, first in, first out; events come in bursts
// of a few between two turns.
#include "input/input_queue.h"

#include <GL/glut.h>

#include "game/game_state.h"
#include "game/window_size.h"
#include "input/handlers.h"
#include "input/input_state.h"
#include "input/pointer.h"

namespace {

const int largestXSide = 32767;

int atMost(int value, int limit) {
    return value < limit ? value : limit;
}

// GL requires a driver's limit to reach the screen's size; a side below the game's own window (an
// indirect context answers 0, or noise) is no answer, and leaves only X's limit.
int trustedSide(GLint side) {
    return side < windowSide ? largestXSide : atMost(side, largestXSide);
}

// The record keeps the size the window system reported; only the viewport is held to the limit.
void followWindowSize(int width, int height) {
    int largestWidth = 0, largestHeight = 0;
    largestDrawable(largestWidth, largestHeight);
    glViewport(0, 0, atMost(width, largestWidth), atMost(height, largestHeight));
}

}  // namespace

void queueInput(const InputRecord& record) {
    inputState.pending.push_back(record);
}

bool takeInput(InputRecord& record) {
    std::deque<InputRecord>& pending = inputState.pending;
    if (pending.empty())
        return false;
    record = pending.front();
    pending.pop_front();
    return true;
}

bool reachesGame(const InputRecord& record) {
    if (record.kind != inputPassive)
        return true;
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
        followWindowSize(v[0], v[1]);
        break;
    }
}

void largestDrawable(int& width, int& height) {
    GLint dimensions[2] = {largestXSide, largestXSide};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    width = trustedSide(dimensions[0]);
    height = trustedSide(dimensions[1]);
}
