// game_state_diff - every field of GameState, walked in order and compared byte for byte.
#include "support/game_state_diff.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// One field: where it lies, how large one element is, how many elements there are (arrays),
// how it must be aligned, and where the bytes it accounts for end (a record's tail padding).
struct Field {
    // Used in the report only; the comparison goes by offset and size.
    std::string name;
    // An end of 0 means the field stops at offset + elementSize * count. A record's last field
    // sets it when tail padding must count as covered.
    size_t offset, elementSize, count, alignment, end = 0;
};

// Count is 1, so the member goes through one memcmp and is reported by its bare name.
#define WHOLE(f) Field{#f, offsetof(GameState, f), sizeof(GameState::f), 1, alignof(decltype(GameState::f))}
// One comparison per element, so a difference is reported with its index, such as boardGrid[23].
#define ARRAY(f)                                                                              \
    Field{#f, offsetof(GameState, f), sizeof(GameState::f[0]),                                \
          sizeof(GameState::f) / sizeof(GameState::f[0]), alignof(decltype(GameState::f))}

// The pushes follow memory order, because differingFields expects each field to begin where the
// one before it ended. Each flag is listed as one byte with alignment 1, so a member that grew or
// moved would show up as uncovered bytes.
void addOrderItems(std::vector<Field>& fields) {
    const size_t base = offsetof(GameState, orderItems);
    for (int i = 0; i < maxOrderSize; ++i) {
        const std::string item = "orderItems[" + std::to_string(i) + "].";
        // The stride is the full sizeof, so padding at the end of an item would appear as a gap
        // before the next item's lettuce.
        const size_t at = base + i * sizeof(OrderItem);
        fields.push_back({item + "lettuce", at + offsetof(OrderItem, lettuce), 1, 1, 1});
        fields.push_back({item + "pickles", at + offsetof(OrderItem, pickles), 1, 1, 1});
        fields.push_back({item + "mayo", at + offsetof(OrderItem, mayo), 1, 1, 1});
        fields.push_back({item + "mustard", at + offsetof(OrderItem, mustard), 1, 1, 1});
        fields.push_back({item + "ketchup", at + offsetof(OrderItem, ketchup), 1, 1, 1});
        fields.push_back({item + "served", at + offsetof(OrderItem, served), 1, 1, 1});
    }
}

void addSlots(std::vector<Field>& fields) {
    const size_t base = offsetof(GameState, slots);
    for (int i = 0; i < slotCount; ++i) {
        const std::string slot = "slots[" + std::to_string(i) + "].";
        const size_t at = base + i * sizeof(BurgerSlot);
        // The alignment of position accounts for padding between slots. With an 8-byte double and
        // six flags, a slot's fields end at byte 14, and rounding up to 16 gives the next slot's
        // position.
        fields.push_back({slot + "position", at + offsetof(BurgerSlot, position), sizeof(double), 1, alignof(double)});
        fields.push_back({slot + "lettuce", at + offsetof(BurgerSlot, lettuce), 1, 1, 1});
        fields.push_back({slot + "pickles", at + offsetof(BurgerSlot, pickles), 1, 1, 1});
        fields.push_back({slot + "mayo", at + offsetof(BurgerSlot, mayo), 1, 1, 1});
        fields.push_back({slot + "mustard", at + offsetof(BurgerSlot, mustard), 1, 1, 1});
        fields.push_back({slot + "ketchup", at + offsetof(BurgerSlot, ketchup), 1, 1, 1});
        fields.push_back({slot + "topBun", at + offsetof(BurgerSlot, topBun), 1, 1, 1});
    }
}

// Every field in the order of the record; padding between them is not compared.
std::vector<Field> allFields() {
    // A new GameState field belongs at its place in the memory order, not at the end of the list,
    // or the walk reports gaps on both sides of it.
    std::vector<Field> fields = {WHOLE(orderStartTime), WHOLE(orderSize)};
    addOrderItems(fields);
    for (const Field& f : {WHOLE(orderNumber), WHOLE(score), WHOLE(level), WHOLE(wastedCount),
                           WHOLE(spawnedCount), WHOLE(spawnCountdown), WHOLE(beltSpeed)})
        fields.push_back(f);
    addSlots(fields);
    const size_t start = offsetof(GameState, startTime);
    for (const Field& f : {WHOLE(selectedTool), WHOLE(sceneSpin), ARRAY(boardGrid)})
        fields.push_back(f);
    // Takes the alignment of the whole ClockSample, since this first member begins where the
    // nested record does.
    fields.push_back({"startTime.seconds", start + offsetof(ClockSample, seconds), sizeof(long long), 1,
                      alignof(ClockSample)});
    // The explicit end includes ClockSample's tail padding. With 8 + 4 bytes of data in a 16-byte
    // record, the walk would otherwise stand at 12 and report a gap before a following field of
    // smaller alignment.
    fields.push_back({"startTime.milliseconds", start + offsetof(ClockSample, milliseconds), sizeof(int), 1,
                      alignof(int), start + sizeof(ClockSample)});
    for (const Field& f :
         {WHOLE(lastFrameTime), WHOLE(frameDelta), WHOLE(minFrameTime), WHOLE(maxFrameTime), WHOLE(frameCount),
          WHOLE(fps), ARRAY(keyAxis), WHOLE(mouseLook), WHOLE(lookPointerX), WHOLE(lookPointerY), WHOLE(lookDx),
          WHOLE(lookDy), WHOLE(rightDragging), WHOLE(rightDragStartX), WHOLE(rightDragStartY), WHOLE(rightDragDx),
          WHOLE(rightDragDy), WHOLE(middleDragging), WHOLE(middleDragStartX), WHOLE(middleDragStartY),
          ARRAY(cameraMatrix), ARRAY(cameraSpeed), WHOLE(pickPending), WHOLE(pickX), WHOLE(pickY),
          ARRAY(selectBuffer), WHOLE(hitCount), ARRAY(overlayModelview), ARRAY(overlayProjection),
          ARRAY(overlayViewport), ARRAY(textures), WHOLE(randomSeed), WHOLE(randomDraws)})
        fields.push_back(f);
    return fields;
}

// Integer division drops the remainder: 13 with alignment 8 gives 20 / 8 * 8 = 16, while 16 stays
// 16. The alignment must not be 0.
size_t alignUp(size_t at, size_t alignment) {
    return (at + alignment - 1) / alignment * alignment;
}

void append(std::string& list, const std::string& name) {
    list += (list.empty() ? "" : ", ") + name;
}

}  // namespace

// Byte 0 is 11, byte 1 is 48 and byte 7 is 270 cut to 14. As 37 is odd, the values repeat only
// after 256 bytes. The result is the same on every call, so two filled records compare equal.
void fillWithPattern(GameState& record) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&record);
    for (size_t i = 0; i < sizeof record; ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
}

std::string differingFields(const GameState& actual, const GameState& expected) {
    static_assert(std::is_standard_layout<GameState>::value, "offsetof needs a standard-layout record");
    const unsigned char* a = reinterpret_cast<const unsigned char*>(&actual);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&expected);
    std::string differences;
    size_t covered = 0;  // end of the last field walked
    for (const Field& f : allFields()) {
        // The only gap allowed is the padding the field's own alignment calls for. If the walk
        // stands at 12 and an 8-aligned field lies at 24 instead of 16, bytes 12 to 24 are
        // reported.
        if (f.offset != alignUp(covered, f.alignment))
            append(differences, "<bytes " + std::to_string(covered) + " to " + std::to_string(f.offset) +
                                    " before " + f.name + " belong to no listed field>");
        for (size_t i = 0; i < f.count; ++i) {
            const size_t at = f.offset + i * f.elementSize;
            // Compares bits rather than values: 0.0 and -0.0 differ, and a NaN equals an identical
            // copy of itself.
            if (std::memcmp(a + at, b + at, f.elementSize) != 0)
                append(differences, f.count == 1 ? f.name : f.name + "[" + std::to_string(i) + "]");
        }
        covered = f.end != 0 ? f.end : f.offset + f.elementSize * f.count;
    }
    // After the last field only the record's own tail padding may remain, so a field added at the
    // end and not listed is caught here.
    if (alignUp(covered, alignof(GameState)) != sizeof(GameState))
        append(differences, "<bytes after " + std::to_string(covered) + " belong to no listed field>");
    return differences;
}
