// The text operations shared by the exports.
#include <gtest/gtest.h>

#include "export/export_text.h"

namespace bf {
namespace {

TEST(ExportText, BaseNameOfLooksForTheFullStopInTheFileNameOnly) {
    struct Case {
        const char* path;
        const char* base;
    } cases[] = {
        {"C:\\game\\maps\\town.cel", "town"},
        {"town.cel", "town"},
        {"data/.hidden/town.cel", "town"},    // a dotted folder does not cut the name
        {"/home/a.b/maps/Town.evt", "Town"},  // letter case kept
        {"maps/town", "town"},                // no full stop: to the end
        {"maps\\field.tar.cel", "field"},     // the first full stop of the name
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(baseNameOf(c.path), c.base) << c.path;
    EXPECT_EQ(baseNameOf(std::string(300, 'a') + ".cel").size(), 255u);
}

TEST(ExportText, SlotFileNameKeepsTheExtension) {
    EXPECT_EQ(slotFileName("C:\\game\\chars\\field.sch"), "field.sch");
    EXPECT_EQ(slotFileName("chars/.old/field.sch"), "field.sch");
    EXPECT_EQ(slotFileName("field.sch"), "field.sch");
    EXPECT_EQ(slotFileName(std::string_view("cel/town.cel\0junk", 17)), "town.cel");
}

TEST(ExportText, HexLiteralPadsButNeverCuts) {
    struct Case {
        std::uint32_t value;
        int width;
        const char* text;
    } cases[] = {
        {26, 4, "0x001a"},        {255, 4, "0x00ff"},     {0x12345, 4, "0x12345"},
        {0x80000001, 8, "0x80000001"}, {0, 8, "0x00000000"}, {0xFFFF, 2, "0xffff"},
        {0, 2, "0x00"},
    };
    for (const Case& c : cases) EXPECT_EQ(hexLiteral(c.value, c.width), c.text) << c.value;
}

TEST(ExportText, IsAllDigits) {
    EXPECT_TRUE(isAllDigits(""));
    EXPECT_TRUE(isAllDigits("25"));
    EXPECT_TRUE(isAllDigits(std::string_view("25\0x", 4)));  // up to the terminator
    EXPECT_FALSE(isAllDigits("Sign_1"));
    EXPECT_FALSE(isAllDigits("-4"));
    EXPECT_FALSE(isAllDigits("2 "));
    EXPECT_TRUE(isAllDigits(std::string(64, '1') + "x"));  // only the first 64 characters count
}

TEST(ExportText, PutWritesEveryLineFeedAsCrLf) {
    ExportText out;
    put(out, "a\nb\n\nc");
    putDecimal(out, -2);
    EXPECT_EQ(out.bytes, "a\r\nb\r\n\r\nc-2");
}

}  // namespace
}  // namespace bf
