// The keyboard rules of one event field; see event_typing.h.
#include "screens/events/event_typing.h"

#include <algorithm>
#include <cstring>

#include "document/definitions.h"
#include "render/controls.h"
#include "render/draw.h"

namespace bf {
namespace {

// End shares its code with '#', so '#' cannot be typed into a field.
constexpr std::uint32_t kEnd = 0x23;

// A cursor left beyond the text (the row was kept while the event changed)
// types at the text's end, never behind its terminator where nothing shows.
std::uint8_t clampedCursor(const FieldText& field, std::uint8_t cursor) {
    return static_cast<std::uint8_t>(std::min<int>(cursor, fieldTextLength(field)));
}

// Writes one character; written over the terminator, the text ends right
// after it, whatever the bytes behind the old terminator held.
void writeAt(FieldText& field, int position, char c) {
    if (field[position] == 0 && position + 1 < kSxyFieldSize) field[position + 1] = 0;
    field[position] = c;
}

// The characters after `position` move one place left; a zero fills the end.
void removeAt(FieldText& field, int position) {
    std::memmove(field + position, field + position + 1, kSxyFieldSize - 1 - position);
    field[kSxyFieldSize - 1] = 0;
}

bool isHexLetter(std::uint32_t code) { return code >= 'a' && code <= 'f'; }
bool isDigit(std::uint32_t code) { return code >= '0' && code <= '9'; }

}  // namespace

bool isTextFieldType(std::uint8_t type) { return type == A_MOJI || type == B_MOJI || type == S_MOJI; }
bool isNumberFieldType(std::uint8_t type) { return type == NUMBER10 || type == NUMBER16; }

int fieldTextLength(const FieldText& field) {
    return static_cast<int>(strnlen(field, kFieldLastCursor));
}

std::uint8_t entryCursor(const FieldText& field, std::uint8_t type) {
    if (isNumberFieldType(type) && field[0] == '0') return 0;
    return static_cast<std::uint8_t>(fieldTextLength(field));
}

bool moveTextCursorLeft(std::uint8_t& cursor) {
    if (cursor == 0) return false;
    --cursor;
    return true;
}

bool moveTextCursorRight(const FieldText& field, std::uint8_t& cursor) {
    if (cursor >= kFieldLastCursor || field[cursor] == 0) return false;
    ++cursor;
    return true;
}

bool typeTextKey(FieldText& field, std::uint8_t& cursor, bool overwrite, std::uint8_t type,
                 std::uint32_t code) {
    const std::uint8_t at = clampedCursor(field, cursor);
    const bool moved = at != cursor;
    cursor = at;
    switch (code) {
        case key::kBackspace:
            if (at == 0) return moved;
            removeAt(field, at - 1);
            cursor = static_cast<std::uint8_t>(at - 1);
            return true;
        case key::kDelete:
            if (field[at] == 0) return moved;
            removeAt(field, at);
            return true;
        case kEnd:
            cursor = static_cast<std::uint8_t>(fieldTextLength(field));
            return true;
        default: break;
    }
    if (at >= kFieldLastCursor) return moved;
    const char c = static_cast<char>(code);
    if (overwrite) {
        writeAt(field, at, c);
    } else {
        // Positions at..61 move to at+1..62: the character at 62 is lost.
        std::memmove(field + at + 1, field + at, kSxyFieldSize - 2 - at);
        field[at] = c;
    }
    field[kFieldLastCursor] = 0;
    cursor = static_cast<std::uint8_t>(std::min(at + 1, kFieldLastCursor));
    if (type == B_MOJI) upperCaseBytes(field, kSxyFieldSize);
    if (type == S_MOJI) lowerCaseBytes(field, kSxyFieldSize);
    return true;
}

bool typeNumberKey(FieldText& field, std::uint8_t& cursor, std::uint8_t type, std::uint32_t code) {
    const std::uint8_t at = clampedCursor(field, cursor);
    const bool moved = at != cursor;
    cursor = at;
    if (code == key::kBackspace) {
        if (at == 0) {
            writeAt(field, 0, '0');
        } else {
            cursor = static_cast<std::uint8_t>(at - 1);
            field[cursor] = 0;
        }
        return true;
    }
    if (code == key::kDelete) {
        std::memset(field, 0, kSxyFieldSize);
        field[0] = '0';
        cursor = 0;
        return true;
    }
    const bool digit = isDigit(code) || (type == NUMBER16 && isHexLetter(code));
    if (!digit || at >= kFieldLastCursor) return moved;
    writeAt(field, at, static_cast<char>(code));
    cursor = static_cast<std::uint8_t>(at + 1);
    return true;
}

}  // namespace bf
