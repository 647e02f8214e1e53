// The attribute, extended attribute and palette tools, driven through the editor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "screens/cell/tool_values.h"
#include "tools_support.h"

namespace bf {
namespace {

using namespace toolscenario;

// Outlines a new rectangle with a drag, then clicks inside it to apply. The
// drag must start outside the rectangle outlined before, or the press applies.
void outlineAndApply(Scenario& s, Point from, Point to) {
    // Clicking the drag's start corner works in either drag direction, since both corners lie
    // inside the new rectangle; the extended-field test below drags right to left for this reason.
    s.drag(from, to);
    clickAt(s, from);
}

// One row of the key-entry table: which tool button to open, how many kind clicks pick the field,
// what is typed, and the value that tool's state must hold afterwards.
struct KeyCase {
    const char* name;
    const Point* button;
    int kindClicks;
    const char* keys;       // typed in order; '\b' is Backspace
    std::uint16_t expected;
    // Names whose state valueToolState reads back; it must be the tool that button opens, or the
    // check reads another tool's value.
    ValueToolId tool;
};

// Backspace goes in as a key press with VK_BACK, and every other character as one-char text input.
void typeKeys(Scenario& s, const char* keys) {
    for (const char* k = keys; *k; ++k) {
        if (*k == '\b')
            s.key(VK_BACK);
        else
            s.chars(std::string(1, *k));
    }
}

TEST(ToolsValues, KeyEntryKeepsEachKindWithinItsDigitsAndRange) {
    // Worked case: ext kind 0 with "200" reaches 0x20 after two digits, and the last 0 would make
    // 0x200, past the 0x1ff that bits 0..8 hold, so it is dropped. One-digit fields differ: a
    // fitting second digit replaces the first ("c3" gives 3, "10" on bit 31 gives 0), one too
    // large is ignored, and a non-digit clears to 0 ("cz", "1x").
    const KeyCase cases[] = {
        {"attr A three hex digits", &kAttributeButton, 0, "123", 0x123, kAttributeTool},
        {"attr A full field ignores a digit", &kAttributeButton, 0, "1234", 0x123, kAttributeTool},
        {"attr A backspace", &kAttributeButton, 0, "1234\b", 0x12, kAttributeTool},
        {"attr A capitals ignored", &kAttributeButton, 0, "aF", 0xa, kAttributeTool},
        {"attr M one", &kAttributeButton, 1, "1", 1, kAttributeTool},
        {"attr M too large keeps", &kAttributeButton, 1, "15", 1, kAttributeTool},
        {"attr M other key clears", &kAttributeButton, 1, "1x", 0, kAttributeTool},
        {"attr L two", &kAttributeButton, 2, "2", 2, kAttributeTool},
        {"attr L three keeps", &kAttributeButton, 2, "23", 2, kAttributeTool},
        {"ext 9-13 two digits", &kExtButton, 1, "15", 0x15, kExtAttributeTool},
        {"ext 9-13 over maximum keeps", &kExtButton, 1, "153", 0x15, kExtAttributeTool},
        {"ext 31 replaces", &kExtButton, 7, "10", 0, kExtAttributeTool},
        {"ext 31 two too large", &kExtButton, 7, "12", 1, kExtAttributeTool},
        {"ext 0-8 up to 1ff", &kExtButton, 0, "1ff", 0x1ff, kExtAttributeTool},
        {"ext 0-8 200 refused", &kExtButton, 0, "200", 0x20, kExtAttributeTool},
        {"palette one digit", &kPaletteButton, 0, "c", 0xc, kPaletteTool},
        {"palette digit replaces", &kPaletteButton, 0, "c3", 3, kPaletteTool},
        {"palette other key clears", &kPaletteButton, 0, "cz", 0, kPaletteTool},
    };
    // A single Scenario runs every case, so each case switches its tool off again at its end
    // before the next case opens one.
    Scenario s;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        clickAt(s, *c.button);
        // Each kind click steps to the tool's next field; seven clicks from the ext tool's first
        // field reach bit 31.
        for (int i = 0; i < c.kindClicks; ++i) clickAt(s, kKindButton);
        typeKeys(s, c.keys);
        // Nothing is applied in these cases, so the check reads the tool's typed value rather than
        // any cell.
        EXPECT_EQ(valueToolState(c.tool).value, c.expected);
        clickAt(s, *c.button);  // off again
    }
}

TEST(ToolsValues, AttributeAppliesToTheOutlinedCellsAndOneUndoTakesThemBack) {
    Scenario s;
    // Cells 0..31 are the pane's first four rows of eight; one shared starting attr shows which
    // cells were written.
    for (int c = 0; c < 32; ++c) s.cells().cells[c].attr = 0x1ABC;
    clickAt(s, kAttributeButton);
    s.chars("12");
    outlineAndApply(s, cellAt(1, 1), cellAt(2, 2));  // cells 9, 10, 17, 18
    for (int c = 0; c < 32; ++c) {
        const bool inside = c == 9 || c == 10 || c == 17 || c == 18;
        // Kind A writes only the low twelve bits: 0x1ABC with 0x12 typed becomes 0x1012, its top
        // four bits kept.
        EXPECT_EQ(s.cells().cells[c].attr, inside ? 0x1012 : 0x1ABC) << c;
    }
    s.screenshot("tools_attribute");
    // The move kind writes the move value, the level kind the top four bits only.
    clickAt(s, kKindButton);
    s.chars("1");
    // The rectangle outlined before is still there, so this click inside it applies the move value
    // to all four cells, cell 18 included.
    clickAt(s, cellAt(1, 1));
    EXPECT_EQ(s.cells().cells[9].move, 1);
    EXPECT_EQ(s.cells().cells[18].move, 1);
    clickAt(s, kKindButton);
    s.chars("2");
    clickAt(s, cellAt(2, 2));
    // The level kind replaces the top four bits only: 0x1012 with 2 typed becomes 0x2012.
    EXPECT_EQ(s.cells().cells[18].attr, 0x2012);
    // Undo takes back the last apply only.
    clickAt(s, kUndoButton);
    EXPECT_EQ(s.cells().cells[18].attr, 0x1012);
    EXPECT_EQ(s.cells().cells[18].move, 1);
}

TEST(ToolsValues, OneUndoTakesBackAllFourCells) {
    Scenario s;
    const CellSet before = s.cells();
    clickAt(s, kAttributeButton);
    s.chars("7");
    outlineAndApply(s, cellAt(3, 4), cellAt(4, 5));
    // Cells (3, 4) and (4, 5) are indices 3 + 8 * 4 = 35 and 4 + 8 * 5 = 44, two corners of the
    // four written.
    EXPECT_EQ(attrLow12(s.cells().cells[3 + 8 * 4].attr), 7);
    EXPECT_EQ(attrLow12(s.cells().cells[4 + 8 * 5].attr), 7);
    clickAt(s, kUndoButton);
    // Comparing the whole CellSet shows the one undo restored all four cells and nothing else
    // changed.
    EXPECT_EQ(std::memcmp(&before, &s.cells(), sizeof before), 0);
}

TEST(ToolsValues, ExtendedFieldIsWrittenWithoutTouchingTheOtherBits) {
    Scenario s;
    // Alternating bits make any write outside bits 9..13 show up in the comparison.
    s.cells().cells[0].ext = 0xAAAAAAAAu;
    s.cells().cells[1].ext = 0x00000000u;
    clickAt(s, kExtButton);
    clickAt(s, kKindButton);  // bits 9..13
    s.chars("15");
    outlineAndApply(s, cellAt(1, 0), cellAt(0, 0));
    // Hex "15" is 21: bits 9..13 are cleared, then 21 is set there, the rest of 0xAAAAAAAA kept.
    EXPECT_EQ(s.cells().cells[0].ext, (0xAAAAAAAAu & ~(0x1Fu << 9)) | (21u << 9));
    EXPECT_EQ(s.cells().cells[1].ext, 21u << 9);
    for (int i = 0; i < 6; ++i) clickAt(s, kKindButton);  // bit 31
    s.chars("1");
    clickAt(s, cellAt(1, 0));
    EXPECT_EQ(s.cells().cells[1].ext, 0x80000000u | (21u << 9));
    s.screenshot("tools_ext_attribute");
    // Typing 0 on bit 31 clears it, so cell 0 goes from 0xA... to 0x2... in its top nibble.
    s.chars("0");
    clickAt(s, cellAt(0, 0));
    EXPECT_EQ(s.cells().cells[0].ext, (0x2AAAAAAAu & ~(0x1Fu << 9)) | (21u << 9));
}

TEST(ToolsValues, PaletteToolWorksOnUnitsOfTheChosenLayerOnly) {
    Scenario s;
    // Cells 0..15 get palette 1 in all eight entries, so any entry the tool writes differs from
    // the rest.
    for (int c = 0; c < 16; ++c)
        for (CharEntry& e : s.cells().cells[c].entries) e.palette = 1;
    const CellSet before = s.cells();
    clickAt(s, kPaletteButton);
    s.chars("c");
    // ALL mode names no layer: nothing changes, and nothing counts as changed.
    outlineAndApply(s, unit(2, 2), unit(3, 3));
    EXPECT_EQ(std::memcmp(&before, &s.cells(), sizeof before), 0);
    EXPECT_FALSE(s.docs().fullCellsModified);
    clickAt(s, kLayerBg1Button);
    s.chars("c");
    // Unit (u, v) lies in cell column u / 2, row v / 2, at entry u % 2 + 2 * (v % 2); BG1 adds 4
    // to the entry.
    outlineAndApply(s, unit(1, 1), unit(2, 1));  // cell 0 entry 3, cell 1 entry 2 (BG1: 7, 6)
    for (int c = 0; c < 2; ++c)
        for (int e = 0; e < kCellEntryCount; ++e) {
            const bool hit = (c == 0 && e == 7) || (c == 1 && e == 6);
            EXPECT_EQ(s.cells().cells[c].entries[e].palette, hit ? 0xc : 1) << c << "/" << e;
        }
    s.screenshot("tools_palette");
}

// Cells 0 and 1 show char 1 in every BG0 quarter, in palette 0 colour 1.
void paintTwoCells(Scenario& s) {
    Documents& d = s.docs();
    std::memset(d.charSet.chars[0].pixels, 0, 64);
    std::memset(d.charSet.chars[1].pixels, 1, 64);
    // Colour 1 of palette 0 is set to 248, 120, 0, which the filter test reads back as 0xF87800.
    d.paletteSet.colors[1] = PaletteColor{248, 120, 0, 0};
    for (int c = 0; c < 2; ++c) {
        // Cell{} leaves attr, ext and every palette at 0, so both cells start equal to the
        // filter's value of 0.
        s.cells().cells[c] = Cell{};
        for (int e = 0; e < 4; ++e) s.cells().cells[c].entries[e].charNo = 1;
    }
}

TEST(ToolsValues, FilterDimsTheCellsWhoseValueDiffersAndFollowsTyping) {
    // kDim's channels are a third of kBright's, rounded down: 248 / 3 gives 82 (0x52), 120 / 3
    // gives 40 (0x28).
    constexpr std::uint32_t kBright = 0xF87800, kDim = 0x522800;
    struct Case {
        const char* name;
        const Point* button;
        // The other bits are set on purpose: 0x7005 holds 5 only in its low twelve bits and
        // 0xFFFFFE05 holds 5 only in bits 0..8, so the filter must compare the chosen field alone.
        void (*giveCell0Five)(Cell&);
    } const cases[] = {
        {"attribute", &kAttributeButton, [](Cell& c) { c.attr = 0x7005; }},
        {"extended", &kExtButton, [](Cell& c) { c.ext = 0xFFFFFE05u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        paintTwoCells(s);
        c.giveCell0Five(s.cells().cells[0]);
        clickAt(s, *c.button);
        // Pixel (358, 46) is six pixels into cell 0 from the pane's corner at (352, 40); (390, 46)
        // is the same spot in cell 1.
        EXPECT_EQ(s.pixel(358, 46), kBright);  // cell 0, filter off
        clickAt(s, kFilterButton);
        EXPECT_EQ(s.pixel(358, 46), kDim);      // cell 0 holds 5, the value is 0
        EXPECT_EQ(s.pixel(390, 46), kBright);   // cell 1 holds 0
        // Typing 5 changes the compared value, so the dimming swaps from cell 0 to cell 1.
        s.chars("5");
        EXPECT_EQ(s.pixel(358, 46), kBright);
        EXPECT_EQ(s.pixel(390, 46), kDim);
        s.screenshot(std::string("tools_filter_") + c.name);
        // Switched off, nothing is dimmed any more.
        clickAt(s, *c.button);
        EXPECT_EQ(s.pixel(390, 46), kBright);
    }
}

TEST(ToolsValues, PaletteFilterComparesEveryEntry) {
    Scenario s;
    paintTwoCells(s);
    s.cells().cells[1].entries[0].palette = 2;
    // Palette 2's colour 1 matches palette 0's, so any darker pixel comes from the filter, not the
    // colour.
    s.docs().paletteSet.colors[2 * 16 + 1] = PaletteColor{248, 120, 0, 0};
    clickAt(s, kPaletteButton);
    clickAt(s, kFilterButton);
    EXPECT_EQ(s.pixel(358, 46), 0xF87800u);  // palette 0 = the value
    EXPECT_EQ(s.pixel(390, 46), 0x522800u);  // cell 1's first quarter uses palette 2
    // Cell 1's quarters are dimmed one by one: x 406 lies in its second quarter, whose palette is
    // still 0.
    EXPECT_EQ(s.pixel(406, 46), 0xF87800u);  // its second quarter palette 0
}

TEST(ToolsValues, APressElsewhereSwitchesTheToolOffAndIsTakenByTheScreen) {
    Scenario s;
    clickAt(s, kAttributeButton);
    // Held for a frame: the tool lets go of the press and the screen takes it.
    s.press(kEraserButton.x, kEraserButton.y);
    s.frames(1);
    s.release();
    s.move(unit(0, 0).x, unit(0, 0).y);
    s.cells().cells[0] = taggedCell(1);
    clickAt(s, unit(0, 0));
    // The eraser acting on this click shows the held press picked the eraser; the attribute tool
    // did not keep it.
    EXPECT_EQ(s.cells().cells[0].entries[0].charNo, 0);
    EXPECT_EQ(s.cells().cells[0].attr, taggedCell(1).attr);  // not erased whole: no attribute apply
}

}  // namespace
}  // namespace bf
