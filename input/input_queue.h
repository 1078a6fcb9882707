// input_queue - every input event as one record, on one queue, handed to the handlers in one place.
#pragma once

enum InputKind {
    inputKeyDown,  // key, pointer x, y
    inputKeyUp,    // key, pointer x, y
    inputButton,   // button, state (MouseButton, ButtonState), x, y
    inputDrag,     // x, y while a button is held
    inputPassive,  // x, y with no button held
    inputReshape,  // window width, height
};

// The buttons and their states as the window's toolkit numbers them, and recordings keep them.
enum MouseButton { leftButton = 0, middleButton = 1, rightButton = 2 };
enum ButtonState { buttonDown = 0, buttonUp = 1 };

// Where a record came from: the window, or a recording being played back.
enum InputSource { fromWindow, fromRecording };

struct InputRecord {
    InputKind kind;
    int values[4];  // by kind, as listed above
    InputSource source;
};

// Appends a record; the queue keeps the order in which events happened.
void queueInput(const InputRecord& record);

// Takes the oldest record; false when the queue is empty.
bool takeInput(InputRecord& record);

// Passive motion reaches the game only while mouse look is on, and from the window only while
// the pointer is held.
bool reachesGame(const InputRecord& record);

// Hands one record to its handler; a reshape to the front-end, which sets the viewport.
void deliverInput(const InputRecord& record);
