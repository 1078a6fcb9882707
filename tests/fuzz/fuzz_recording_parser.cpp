// libFuzzer target for parseRecording. AddressSanitizer catches a read outside the input,
// UndefinedBehaviorSanitizer an overflow in the numbers. A recording that reads must also
// write out again to text that reads back as the same recording.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/recording_format.h"

namespace {

std::string written(const Recording& recording) {
    std::string text = formatHeader(recording.gameVersion, recording.seed);
    for (const RecordLine& line : recording.lines)
        text += formatRecordLine(line);
    return text + formatEnd(recording.endTurn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Recording recording;
    RecordingError error;
    const char* text = reinterpret_cast<const char*>(data);
    if (!parseRecording(text, size, recording, error)) {
        // A failure names a line of the input (or the one after its last) and says why.
        size_t lines = 1;
        for (size_t i = 0; i < size; ++i)
            lines += data[i] == '\n';
        if (error.line < 1 || static_cast<size_t>(error.line) > lines + 1 || error.message.empty())
            std::abort();
        return 0;
    }
    const std::string again = written(recording);
    Recording reread;
    if (!parseRecording(again.data(), again.size(), reread, error) || written(reread) != again)
        std::abort();
    return 0;
}
