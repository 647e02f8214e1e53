// The keyboard rules of one event field, key by key, as plain functions.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/definitions.h"
#include "screens/events/event_typing.h"

namespace bf {
namespace {

// Key codes handed to typeTextKey and typeNumberKey alongside character keys; the cases below use
// them as backspace, delete and end.
constexpr std::uint32_t kBackspace = 8, kDelete = 46, kEnd = 35;

// One field as the typing functions take it: the text buffer and the cursor are both changed in
// place by reference.
struct Field {
    FieldText text{};
    std::uint8_t cursor = 0;
    // The copy takes at most kSxyFieldSize - 1 bytes into the zeroed buffer, so the last byte
    // always starts as a terminator.
    explicit Field(const char* s, int c) {
        std::strncpy(text, s, kSxyFieldSize - 1);
        cursor = static_cast<std::uint8_t>(c);
    }
    // Reads only up to the first zero, so bytes behind the terminator never show in a comparison.
    std::string str() const { return std::string(text, strnlen(text, kSxyFieldSize)); }
};

// One row of a table: the type picks the text or number rules, and the keys are applied in order
// to the text before starting at the cursor.
struct Case {
    const char* what;
    std::uint8_t type;
    bool overwrite;
    const char* before;
    int cursor;
    // overwrite only reaches the text path; the number path has no overwrite mode.
    std::vector<std::uint32_t> keys;
    const char* after;
    int cursorAfter;
};

// Sends every key through isTextFieldType to the matching function, then checks the text, the
// cursor and the last byte.
void runCase(const Case& c) {
    Field f(c.before, c.cursor);
    for (std::uint32_t k : c.keys) {
        if (isTextFieldType(c.type)) typeTextKey(f.text, f.cursor, c.overwrite, c.type, k);
        else typeNumberKey(f.text, f.cursor, c.type, k);
    }
    EXPECT_EQ(f.str(), c.after) << c.what;
    EXPECT_EQ(f.cursor, c.cursorAfter) << c.what;
    // However the keys go, the field's last byte must stay 0, so even a 63-character text is still
    // terminated.
    EXPECT_EQ(f.text[kSxyFieldSize - 1], 0) << c.what;
}

TEST(EventTyping, TextFields) {
    const Case cases[] = {
        {"B_MOJI keeps capitals", B_MOJI, false, "", 0, {'a', 'b', 'c'}, "ABC", 3},
        {"S_MOJI keeps small letters", S_MOJI, false, "x", 1, {'A', 'B'}, "xab", 3},
        {"A_MOJI keeps what is typed", A_MOJI, false, "", 0, {'a', 'B', '_', '7'}, "aB_7", 4},
        {"insert", A_MOJI, false, "ABCD", 1, {'X'}, "AXBCD", 2},
        {"overwrite", A_MOJI, true, "ABCD", 1, {'X'}, "AXCD", 2},
        {"overwrite at the end appends", A_MOJI, true, "AB", 2, {'C'}, "ABC", 3},
        {"backspace removes before the cursor", A_MOJI, false, "ABCD", 2, {kBackspace}, "ACD", 1},
        {"backspace at 0 does nothing", A_MOJI, false, "ABCD", 0, {kBackspace}, "ABCD", 0},
        {"the full stop deletes at the cursor", A_MOJI, false, "ABCD", 1, {kDelete}, "ACD", 1},
        {"delete at the end does nothing", A_MOJI, false, "AB", 2, {kDelete}, "AB", 2},
        {"end goes to the end", A_MOJI, false, "ABCD", 1, {kEnd}, "ABCD", 4},
        {"a cursor past the text types at its end", A_MOJI, false, "AB", 30, {'C'}, "ABC", 3},
    };
    for (const Case& c : cases) runCase(c);
}

// On number fields, backspace on "5" leaves "" with the cursor on 0; only a second backspace on
// the empty field writes "0" back.
TEST(EventTyping, NumberFields) {
    const Case cases[] = {
        {"a lone 0 is replaced", NUMBER10, false, "0", 0, {'4', '2'}, "42", 2},
        {"digits append", NUMBER10, false, "12", 2, {'3'}, "123", 3},
        {"backspace empties a one-digit field, then puts 0 back", NUMBER10, false, "5", 1,
         {kBackspace}, "", 0},
        {"a second backspace puts 0 back", NUMBER10, false, "5", 1, {kBackspace, kBackspace}, "0", 0},
        {"delete makes 0", NUMBER16, false, "3f", 2, {kDelete}, "0", 0},
        {"NUMBER10 takes no letters", NUMBER10, false, "1", 1, {'a', 'A', '_'}, "1", 1},
        {"NUMBER16 takes a..f only", NUMBER16, false, "1", 1, {'a', 'f', 'g', 'A', 'F'}, "1af", 3},
        {"end is ignored", NUMBER10, false, "12", 2, {kEnd}, "12", 2},
    };
    for (const Case& c : cases) runCase(c);
}

std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A field holds at most 63 characters plus the terminator; typing at the end of a full field
// reports false and leaves it unchanged.
TEST(EventTyping, AFieldNeverHoldsMoreThan63Characters) {
    const std::string full = repeated('A', 63);
    Field atEnd(full.c_str(), 63);
    EXPECT_FALSE(typeTextKey(atEnd.text, atEnd.cursor, false, A_MOJI, 'B'));
    EXPECT_EQ(atEnd.str(), full);

    // Inserting at the front drops the last character.
    Field front(full.c_str(), 0);
    typeTextKey(front.text, front.cursor, false, A_MOJI, 'B');
    EXPECT_EQ(front.str(), "B" + repeated('A', 62));
    EXPECT_EQ(front.cursor, 1);

    // The 63rd character can be typed; the cursor then stays on 63.
    const std::string almost = repeated('1', 62);
    // With 62 digits, '2' makes the 63rd character and '3' is refused, so the text ends in "2" and
    // the cursor stops on 63.
    Field number(almost.c_str(), 62);
    typeNumberKey(number.text, number.cursor, NUMBER10, '2');
    typeNumberKey(number.text, number.cursor, NUMBER10, '3');
    EXPECT_EQ(number.str(), almost + "2");
    EXPECT_EQ(number.cursor, 63);
}

TEST(EventTyping, BytesBehindTheTerminatorNeverShow) {
    // A file may leave anything behind a field's terminator.
    Field text("AB", 2);
    // Puts "xyz" at indexes 3 to 5, right after the terminator at index 2; overwriting at the end
    // must write a new terminator at 3, or str() would read "ABCxyz".
    std::memcpy(text.text + 3, "xyz", 3);
    typeTextKey(text.text, text.cursor, true, A_MOJI, 'C');
    EXPECT_EQ(text.str(), "ABC");

    Field number("", 0);
    // The empty number field has "99" behind its terminator; backspace must give "0" and not bring
    // those digits back.
    std::memcpy(number.text + 1, "99", 2);
    typeNumberKey(number.text, number.cursor, NUMBER10, kBackspace);
    EXPECT_EQ(number.str(), "0");
}

TEST(EventTyping, CursorOnEntryAndArrows) {
    Field zero("0", 0), twelve("12", 0), text("ABC", 0);
    // A number field that holds a lone "0" is entered on 0, so the first digit replaces it; every
    // other field is entered at its end.
    EXPECT_EQ(entryCursor(zero.text, NUMBER10), 0);
    EXPECT_EQ(entryCursor(zero.text, A_MOJI), 1);
    EXPECT_EQ(entryCursor(twelve.text, NUMBER16), 2);
    EXPECT_EQ(entryCursor(text.text, B_MOJI), 3);

    std::uint8_t cursor = 2;
    EXPECT_TRUE(moveTextCursorRight(text.text, cursor));
    // The cursor can move onto the terminator but not past it, and that is also true at 63
    // characters.
    EXPECT_FALSE(moveTextCursorRight(text.text, cursor));   // on the terminator
    EXPECT_EQ(cursor, 3);
    cursor = 0;
    EXPECT_FALSE(moveTextCursorLeft(cursor));
    const std::string full = repeated('A', 63);
    Field long63(full.c_str(), 63);
    EXPECT_FALSE(moveTextCursorRight(long63.text, long63.cursor));
}

}  // namespace
}  // namespace bf
