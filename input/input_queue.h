// input_queue - every input event as one record, on one queue, handed to the handlers in one place.
#pragma once

enum InputKind {
    inputKeyDown,  // key, pointer x, y
    inputKeyUp,    // key, pointer x, y
    inputButton,   // button, state (GLUT_DOWN / GLUT_UP), x, y
    inputDrag,     // x, y while a button is held
    inputPassive,  // x, y with no button held
    inputReshape,  // window width, height
};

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

// Pointer motion with no button held reaches the game only while mouse look is on, and from the
// window only while the pointer is held (the window has the keyboard focus).
bool reachesGame(const InputRecord& record);

// Hands one record to its handler (a reshape sets the viewport, as the toolkit would, to no
// more than largestDrawable).
void deliverInput(const InputRecord& record);

// The largest window the game draws into: the driver's largest viewport (an answer smaller than
// the game's own window counts as none), and no more than the 16-bit coordinates of X reach.
// Needs the GL context.
void largestDrawable(int& width, int& height);
