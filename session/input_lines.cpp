// input_lines - one table for both directions, so that the recorder and the replay cannot drift apart.
#include "session/input_lines.h"

namespace {

struct InputLine {
    InputKind input;
    RecordKind line;
};

// A record's values and its line's are laid out alike (a button: button, state, x, y).
const InputLine inputLines[] = {
    {inputKeyDown, lineKeyDown}, {inputKeyUp, lineKeyUp},   {inputButton, lineButton},
    {inputDrag, lineMotion},     {inputPassive, linePassive}, {inputReshape, lineWindow},
};

}  // namespace

RecordLine lineOfInput(const InputRecord& record, int turn) {
    RecordLine line = {lineKeyDown, turn, 0, {record.values[0], record.values[1], record.values[2], record.values[3]}};
    for (const InputLine& pair : inputLines)
        if (pair.input == record.kind)
            line.kind = pair.line;
    return line;
}

bool inputOfLine(const RecordLine& line, InputRecord& record) {
    for (const InputLine& pair : inputLines)
        if (pair.line == line.kind) {
            const int* v = line.values;
            record = InputRecord{pair.input, {v[0], v[1], v[2], v[3]}, fromRecording};
            return true;
        }
    return false;
}
