// The keyboard rules of one event field, without drawing: a field is the
// 64-byte text of a record (at most 63 characters and a terminating zero), the
// cursor a character position in it. Text fields are typed like a line of a
// text box, in insert or overwrite mode, B_MOJI kept in capitals and S_MOJI
// in small letters; number fields are typed in place, digits only (NUMBER16
// also a..f). The full stop shares its code with Delete and deletes.
#pragma once
#include <cstdint>

#include "document/documents.h"

namespace bf {

using FieldText = char[kSxyFieldSize];

inline constexpr int kFieldLastCursor = kSxyFieldSize - 1;   // 63

bool isTextFieldType(std::uint8_t type);     // A_MOJI, B_MOJI, S_MOJI
bool isNumberFieldType(std::uint8_t type);   // NUMBER10, NUMBER16

// The characters before the first zero, at most 63.
int fieldTextLength(const FieldText& field);

// Where the cursor stands when a row is entered: a text field at its end; a
// number field at 0 when its text begins with the digit 0 (so that typing
// replaces it), otherwise at its end.
std::uint8_t entryCursor(const FieldText& field, std::uint8_t type);

// Left and Right in a text field; true when the cursor moved.
bool moveTextCursorLeft(std::uint8_t& cursor);
bool moveTextCursorRight(const FieldText& field, std::uint8_t& cursor);

// One key code in a text field of `type` (A_MOJI, B_MOJI or S_MOJI):
// Backspace removes the character before the cursor, Delete (or the full
// stop) the one at it, End goes to the end of the text; any other code is
// written at the cursor while the cursor is below 63, inserted (the character
// that would reach position 63 is lost) or over the one there. True when the
// field or the cursor changed.
bool typeTextKey(FieldText& field, std::uint8_t& cursor, bool overwrite, std::uint8_t type,
                 std::uint32_t code);

// One key code in a number field of `type` (NUMBER10 or NUMBER16): Backspace
// cuts the text at the cursor moved one back, and at 0 puts the digit 0 back;
// Delete makes the field "0"; a digit (NUMBER16: also a..f) is written at the
// cursor while it is below 63. True when the field or the cursor changed.
bool typeNumberKey(FieldText& field, std::uint8_t& cursor, std::uint8_t type, std::uint32_t code);

}  // namespace bf
