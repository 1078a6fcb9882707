// input_lines - which line of a recording each kind of input record is written as, and back.
#pragma once

#include "input/input_queue.h"
#include "session/recording_format.h"

// The line that writes the record down at the given turn, its values as the record holds them.
RecordLine lineOfInput(const InputRecord& record, int turn);

// The record that a recorded input line stands for; false for a line of another kind (a clock
// reading, a pick, a check).
bool inputOfLine(const RecordLine& line, InputRecord& record);
