// Editing an event's fields in the event window, as a user does it: rows
// chosen with the arrow keys, text typed into the text box, numbers typed in
// place, SELECT fields chosen from the option list with keys and pointer, and
// the alternate look of a field object. The project's definitions are
// replaced by ones that use every field type and an option list of 20 entries.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "render/controls.h"
#include "render/display_list.h"
#include "screens/events/event_editor.h"
#include "screens/map/layout/map_objects.h"
#include "support/scenario.h"

namespace bf {
namespace {

// Fields of the OBJ section, in row order.
enum ObjRow : int { kId, kLook, kDir, kName, kCode, kTag, kMask, kItem, kPad, kNoList, kEmptyList, kMany };

void writeDefinitions(const std::filesystem::path& dir) {
    std::ofstream def(dir / "sxy/sxy_def.c", std::ios::binary);
    def << "// every field type\n"
           "OBJ\tID:Object id\tNUMBER10\t0\tFALSE\tFALSE\n"
           "\tLOOK:Picture\tNUMBER10\t0\tCHAR\tFALSE\n"
           "\tDIR:Direction\tSELECT\t0\tFALSE\tdir.txt\n"
           "\tNAME:Name\tA_MOJI\tNODATA\tFALSE\tFALSE\n"
           "\tCODE:Code\tB_MOJI\tNULL\tFALSE\tFALSE\n"
           "\tTAG:Tag\tS_MOJI\tNODATA\tFALSE\tFALSE\n"
           "\tMASK:Mask\tNUMBER16\t0\tFALSE\tFALSE\n"
           "\tITEM:Item\tSELECT\t0\tFALSE\titems.txt\n"
           "\tPAD:Padding\tDUMMY\t0\tFALSE\tFALSE\n"
           "\tNOLIST:No list\tSELECT\t0\tFALSE\tFALSE\n"
           "\tEMPTY:Empty list\tSELECT\t0\tFALSE\tnone.txt\n"
           "\tMANY:Many\tSELECT\t0\tFALSE\tmany.txt\n"
           "ALIAS\tID:Alias id\tNUMBER10\t0\tFALSE\tFALSE\n"
           "EXIT\tDEST:Dest map\tB_MOJI\tNULL\tFALSE\tFALSE\n"
           "\tDOOR:Door\tNUMBER16\t0\tFALSE\tFALSE\n"
           "POS\tFLAG:Flag\tNUMBER16\t0\tFALSE\tFALSE\n"
           "BG\tKIND:Kind\tSELECT\t0\tFALSE\tbgkind.txt\n"
           ".end\n";
    std::ofstream items(dir / "sxy/items.txt", std::ios::binary);
    items << "// twenty items\n";
    for (int i = 0; i < 20; ++i) items << "ITEM_" << i << "\n";
    items << ".end\n";
    std::ofstream many(dir / "sxy/many.txt", std::ios::binary);
    for (int i = 0; i < 40; ++i) many << "MANY_" << i << "\n";
    many << ".end\n";
    std::ofstream none(dir / "sxy/none.txt", std::ios::binary);
    none << "// nothing to choose\n.end\n";
}

// The event window opens at (344,40); the option list 16 pixels lower.
Point checkBox(int row) { return {350, 60 + 18 * row + 8}; }
Point listButton(int row) { return {344 + 237, 60 + 18 * row + 8}; }
Point listLine(int line) { return {400, 56 + 28 + 16 * line + 8}; }
constexpr Point kListClose{344 + 235, 56 + 13};
constexpr Point kListUp{344 + 235, 56 + 35};
constexpr Point kListDown{344 + 235, 56 + 275};
constexpr Point kWindowToggle{584, 24};
constexpr Point kExitKind{344 + 132, 40 + 300};
constexpr std::uint32_t kHighlight = 0xD8D800;

SxyRecord& object(Scenario& s) { return s.sxy().tables[SXY_OBJ].records[0]; }
std::string text(const char* field) { return std::string(field, strnlen(field, kSxyFieldSize)); }

// The fixture's OBJ event 0 with known fields; the editor opened on it.
void openOnObject(Scenario& s) {
    SxyRecord& r = object(s);
    std::memset(r.fields, 0, sizeof r.fields);
    std::strcpy(r.fields[kId], "5");
    std::strcpy(r.fields[kName], "ABCD");
    std::strcpy(r.fields[kMask], "0");
    r.fields[kDir][0] = 2;
    r.fields[kNoList][0] = 3;
    s.click(16, 48);            // the map screen
    s.frames(1);
    s.click(16, 48 + 32 * 10);  // the event editor
    ASSERT_TRUE(eventEditorOpen());
}

void toRow(Scenario& s, int row) {
    s.click(checkBox(row).x, checkBox(row).y);
    ASSERT_EQ(eventEditor().row, row);
}

bool shown(std::uint8_t slot) {
    const DisplayObject* o = objectById(displayList().namedObjects[slot]);
    return o && !o->hidden;
}

class EventFields : public ::testing::Test {
protected:
    Scenario s{"project", writeDefinitions};
};

TEST_F(EventFields, TextFieldsKeepTheirLetterCase) {
    openOnObject(s);
    for (int i = 0; i < kCode; ++i) s.key(VK_DOWN);
    ASSERT_EQ(eventEditor().row, kCode);
    EXPECT_TRUE(shown(kMapObjTextBox));
    s.chars("abc");
    EXPECT_EQ(text(object(s).fields[kCode]), "ABC");
    s.key(VK_DOWN);
    s.chars("Ab_1");
    EXPECT_EQ(text(object(s).fields[kTag]), "ab_1");
    s.key(VK_DOWN);   // a number field: typed in place, no text box
    EXPECT_FALSE(shown(kMapObjTextBox));
}

TEST_F(EventFields, InsertOverwriteAndTheFullStop) {
    openOnObject(s);
    for (int i = 0; i < kName; ++i) s.key(VK_DOWN);
    ASSERT_EQ(eventEditor().cursor, 4);   // at the end of ABCD
    for (int i = 0; i < 3; ++i) s.key(VK_LEFT);
    s.chars("X");
    EXPECT_EQ(text(object(s).fields[kName]), "AXBCD");
    s.key(VK_BACK);
    s.key(VK_INSERT);   // overwrite
    s.chars("X");
    EXPECT_EQ(text(object(s).fields[kName]), "AXCD");
    s.chars(".");       // the full stop deletes at the cursor
    EXPECT_EQ(text(object(s).fields[kName]), "AXD");
    s.key(VK_END);
    s.chars("Z");
    EXPECT_EQ(text(object(s).fields[kName]), "AXDZ");
    s.screenshot("event_text_box");
}

TEST_F(EventFields, NumberFieldsAreTypedInPlace) {
    openOnObject(s);
    // The editor just opened: typing is work to keep even before any row
    // change took a snapshot.
    s.docs().sxyModified = false;
    s.key(VK_BACK);
    EXPECT_EQ(text(object(s).fields[kId]), "");
    EXPECT_TRUE(s.docs().sxyModified);
    s.key(VK_BACK);
    EXPECT_EQ(text(object(s).fields[kId]), "0");
    s.chars("42");
    EXPECT_EQ(text(object(s).fields[kId]), "42");
    toRow(s, kMask);
    s.chars("a9Fg");
    EXPECT_EQ(text(object(s).fields[kMask]), "a9");
    s.key(VK_DELETE);
    EXPECT_EQ(text(object(s).fields[kMask]), "0");
}

TEST_F(EventFields, RowsStopAtTheirEnds) {
    openOnObject(s);
    s.key(VK_UP);
    EXPECT_EQ(eventEditor().row, 0);
    toRow(s, kEventAliasRow);
    s.key(VK_RIGHT);
    EXPECT_EQ(eventEditor().row, kEventAltLookRow);
    s.key(VK_DOWN);
    EXPECT_EQ(eventEditor().row, kEventAltLookRow);
    s.chars("1");
    EXPECT_EQ(objAltLook(object(s)), 1);
    s.chars(".");
    EXPECT_EQ(objAltLook(object(s)), 0);
    s.key(VK_LEFT);
    EXPECT_EQ(eventEditor().row, kEventAliasRow);
    s.chars("1");   // the alias takes no keys
    EXPECT_EQ(objAlias(object(s)), 0);

    // Outside the field objects the fifteenth line takes no keys either.
    s.click(kExitKind.x, kExitKind.y);
    ASSERT_EQ(eventEditor().section, SECTION_EXIT);
    SxyRecord& exit = s.sxy().tables[SXY_EXIT].records[0];
    const SxyRecord before = exit;
    s.key(VK_RIGHT);
    s.chars("1");
    EXPECT_EQ(std::memcmp(&exit, &before, sizeof exit), 0);
}

TEST_F(EventFields, KeysDoNothingWhileTheWindowIsHidden) {
    openOnObject(s);
    for (int i = 0; i < kName; ++i) s.key(VK_DOWN);
    s.click(kWindowToggle.x, kWindowToggle.y);
    ASSERT_FALSE(eventWindowShown());
    EXPECT_FALSE(shown(kMapObjTextBox));
    s.chars("xy");
    s.key(VK_DOWN);
    EXPECT_EQ(text(object(s).fields[kName]), "ABCD");
    EXPECT_EQ(eventEditor().row, kName);
    EXPECT_FALSE(input().keyDown);
    s.click(kWindowToggle.x, kWindowToggle.y);
    EXPECT_TRUE(shown(kMapObjTextBox));   // back on a text row
}

TEST_F(EventFields, PageDownShowsTheLastPage) {
    openOnObject(s);
    toRow(s, kItem);
    s.key(VK_RIGHT);
    ASSERT_TRUE(shown(kMapObjOptionList));
    s.key(VK_NEXT);
    EXPECT_EQ(s.pixel(listLine(15).x, listLine(15).y - 6), kHighlight);
    EXPECT_NE(s.pixel(listLine(14).x, listLine(14).y - 6), kHighlight);
    s.screenshot("event_option_list");
    s.key(VK_RETURN);
    s.frames(1);
    EXPECT_FALSE(shown(kMapObjOptionList));
    EXPECT_EQ(object(s).fields[kItem][0], 19);
    s.key(VK_DOWN);   // the window has the keys again
    EXPECT_EQ(eventEditor().row, kItem + 1);
}

TEST_F(EventFields, RightThenEnterChoosesTheFirstOption) {
    openOnObject(s);
    toRow(s, kDir);
    s.key(VK_RIGHT);
    ASSERT_TRUE(shown(kMapObjOptionList));
    s.key(VK_RETURN);
    s.frames(1);
    EXPECT_FALSE(shown(kMapObjOptionList));
    EXPECT_EQ(object(s).fields[kDir][0], 0);
}

TEST_F(EventFields, AListWithoutOptionsChoosesNothing) {
    openOnObject(s);
    for (int row : {kNoList, kEmptyList}) {
        const char before = object(s).fields[row][0];
        toRow(s, row);
        s.key(VK_RIGHT);
        ASSERT_TRUE(shown(kMapObjOptionList)) << row;
        EXPECT_NE(s.pixel(listLine(0).x, listLine(0).y - 6), kHighlight);
        s.key(VK_NEXT);
        s.key(VK_DOWN);
        s.click(listLine(0).x, listLine(0).y);
        s.key(VK_RETURN);
        s.frames(1);
        EXPECT_FALSE(shown(kMapObjOptionList)) << row;
        EXPECT_EQ(object(s).fields[row][0], before) << row;
    }
}

// Opens the list of `row` with its button, holds an arrow for `frames`
// frames after the press, then chooses the first line shown.
int chooseFirstLineAfterHolding(Scenario& s, int row, Point arrow, int frames) {
    s.click(listButton(row).x, listButton(row).y);
    EXPECT_TRUE(shown(kMapObjOptionList));
    s.press(arrow.x, arrow.y);
    s.frames(frames);
    s.release();
    s.click(listLine(0).x, listLine(0).y);
    s.frames(1);
    EXPECT_FALSE(shown(kMapObjOptionList));
    return object(s).fields[row][0];
}

TEST_F(EventFields, HeldArrowsPageEverySixteenFrames) {
    openOnObject(s);
    EXPECT_EQ(chooseFirstLineAfterHolding(s, kMany, kListDown, 15), 16);
    EXPECT_EQ(chooseFirstLineAfterHolding(s, kMany, kListDown, 16), 24);   // the last page
    EXPECT_EQ(chooseFirstLineAfterHolding(s, kMany, kListUp, 16), 0);
}

TEST_F(EventFields, TheListFollowsThePointer) {
    openOnObject(s);
    s.click(listButton(kItem).x, listButton(kItem).y);
    ASSERT_TRUE(shown(kMapObjOptionList));
    EXPECT_EQ(eventEditor().row, kItem);
    s.move(listLine(2).x, listLine(2).y);
    EXPECT_EQ(s.pixel(listLine(2).x, listLine(2).y - 6), kHighlight);
    s.click(listLine(2).x, listLine(2).y);
    s.frames(1);
    EXPECT_FALSE(shown(kMapObjOptionList));
    EXPECT_EQ(object(s).fields[kItem][0], 2);

    // The close cross, and a press outside the list, close it without choosing.
    s.click(listButton(kItem).x, listButton(kItem).y);
    s.click(kListClose.x, kListClose.y);
    s.frames(1);
    EXPECT_FALSE(shown(kMapObjOptionList));
    s.click(listButton(kDir).x, listButton(kDir).y);
    ASSERT_TRUE(shown(kMapObjOptionList));
    s.click(200, 200);
    s.frames(1);
    EXPECT_FALSE(shown(kMapObjOptionList));
    EXPECT_EQ(object(s).fields[kDir][0], 2);
    EXPECT_EQ(object(s).fields[kItem][0], 2);
}

}  // namespace
}  // namespace bf
