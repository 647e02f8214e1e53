// The event window's rows and the keyboard: each of the 14 field rows shows
// the field's name and value by its definition, the fifteenth line the
// `alias` and `altLook` of a field object; the current row takes the keys,
// text fields through the text box (drawn on the brush plane), number fields
// in place, SELECT fields through the option list, `altLook` with one key.
#include <algorithm>

#include "render/controls.h"
#include "document/edit_history.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_typing.h"
#include "screens/map/layout/map_objects.h"
#include "shell/tasks.h"

namespace bf {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kInsert = 0x2D;   // also the minus sign

// Field rows of the window picture.
constexpr int kRowX = 20, kRowTop = 20, kRowPitch = 18, kRowWidth = 226, kRowHeight = 16;
constexpr int kNameX = 21;
constexpr int kRowCharacters = 28;          // name and value
constexpr int kSelectRowCharacters = 26;    // the list button takes the last two places
constexpr int kListButtonX = 230;
constexpr int kListButtonSrcX = 48, kListButtonSrcY = 112, kButtonSize = 16;

// The fifteenth line: two black fields; labels and digits in them.
constexpr int kObjectRowY = 272, kObjectFieldWidth = 103;
constexpr int kAliasFieldX = 20, kAliasDigitX = 68;
constexpr int kAltLookFieldX = 143, kAltLookDigitX = 207;
constexpr int kPlaceholderX1 = 28, kPlaceholderX2 = 151;
constexpr char kAliasLabel[] = "ALIAS:";       // six places, then the digit
constexpr char kAltLookLabel[] = "ALTLOOK:";   // eight places, then the digit
constexpr char kPlaceholder[] = "OBJECT ONLY"; // eleven places
static_assert(sizeof kAliasLabel - 1 == (kAliasDigitX - kAliasFieldX) / 8);
static_assert(sizeof kAltLookLabel - 1 == (kAltLookDigitX - kAltLookFieldX) / 8);
static_assert(sizeof kPlaceholder - 1 <= (kObjectFieldWidth - (kPlaceholderX1 - kAliasFieldX)) / 8);

// The text box on the brush plane: two caps and a stretched middle of the
// frame pieces, the cursor (insert or overwrite picture) under the text.
constexpr int kCapSrcLeftX = 24, kCapSrcMiddleX = 32, kCapSrcRightX = 40, kCapWidth = 8;
constexpr int kTextBoxHeight = 32, kTextBoxMiddleWidth = 512;
constexpr int kTextBoxRightX = kCapWidth + kTextBoxMiddleWidth;
constexpr int kTextX = 8, kTextY = 8;
constexpr int kCursorSrcX = 32, kCursorWidth = 8, kCursorHeight = 16;

Surface& asset(ImageAsset index) { return surfaceSet().imageAssets[index]; }

int rowY(int k) { return kRowTop + kRowPitch * k; }

bool isObjectSection() {
    const std::uint8_t section = eventEditor().section;
    return section == SECTION_OBJ || section == SECTION_ALIAS;
}

FieldText& currentField(int row) { return currentEventRecord().fields[row]; }

void showTextBox(bool shown) {
    if (DisplayObject* box = objectById(displayList().namedObjects[kMapObjTextBox]))
        box->hidden = shown ? 0 : 1;
}

void drawTextBox(const FieldText& field) {
    Surface& plane = surfaceSet().brushPlane;
    Surface& pieces = asset(AssetFramePieces);
    const EventEditorState& ed = eventEditor();
    blit(pieces, kCapSrcLeftX, 0, kCapWidth, kTextBoxHeight, plane, 0, 0, kCapWidth, kTextBoxHeight);
    blit(pieces, kCapSrcMiddleX, 0, kCapWidth, kTextBoxHeight, plane, kCapWidth, 0, kTextBoxMiddleWidth,
         kTextBoxHeight);
    blit(pieces, kCapSrcRightX, 0, kCapWidth, kTextBoxHeight, plane, kTextBoxRightX, 0, kCapWidth,
         kTextBoxHeight);
    blit(asset(AssetControls), kCursorSrcX + kCursorWidth * (ed.overwrite ? 1 : 0), 0, kCursorWidth,
         kCursorHeight, plane, kTextX + kCursorWidth * ed.cursor, kTextY, kCursorWidth, kCursorHeight);
    drawText(plane, field, kTextX, kTextY, kSxyFieldSize, StylePlain);
}

void drawAltLookDigit() {
    Surface& image = eventWindowImage();
    fillRect(image, kBlack, kAltLookDigitX, kObjectRowY, 8, kRowHeight);
    // A nibble from a file may be more than 9: shown as a hexadecimal digit.
    drawNumber(image, objAltLook(currentEventRecord()), 1, kAltLookDigitX, kObjectRowY, StylePlain,
               NumberHex);
}

// Row 15 of a field object: 0 (or the full stop) and 1 set the look.
void altLookKey(std::uint32_t code) {
    SxyRecord& record = currentEventRecord();
    if (code == '0' || code == key::kDelete || code == '1') {
        const std::uint8_t look = code == '1' ? 1 : 0;
        if (objAltLook(record) != look) documents().sxyModified = true;
        setObjAltLook(record, look);
    }
    drawAltLookDigit();
    const EventEditorState& ed = eventEditor();
    setEventMarkerLook(markerGroupOfSection(ed.section), ed.event, objAltLook(record));
}

// Rows 0..13: the field's type decides; then the row and the text box.
void fieldKey(std::uint32_t code) {
    EventEditorState& ed = eventEditor();
    const std::uint8_t type = currentFieldDef(ed.row).type;
    FieldText& field = currentField(ed.row);
    bool changed = false;
    if (isTextFieldType(type)) changed = typeTextKey(field, ed.cursor, ed.overwrite != 0, type, code);
    else if (isNumberFieldType(type)) changed = typeNumberKey(field, ed.cursor, type, code);
    // The snapshot taken when the row was entered covers the typing; a row
    // entered without one (the editor just opened) must still count as work.
    if (changed) documents().sxyModified = true;
    drawFieldRow(ed.row);
    prepareRowInput(false);
}

// The arrows; true when the code was one of them.
bool navigationKey(std::uint32_t code) {
    EventEditorState& ed = eventEditor();
    const bool fieldRow = ed.row < kSxyFieldCount;
    const std::uint8_t type = fieldRow ? currentFieldDef(ed.row).type : std::uint8_t{DUMMY};
    switch (code) {
        case key::kUp:
            if (ed.row > 0) goToEventRow(ed.row - 1);
            return true;
        case key::kDown:
            if (ed.row < kEventRowCount - 1) goToEventRow(ed.row + 1);
            return true;
        case key::kLeft:
            if (ed.row == kEventAltLookRow) goToEventRow(kEventAliasRow);
            else if (fieldRow && isTextFieldType(type) && moveTextCursorLeft(ed.cursor)) prepareRowInput(false);
            return true;
        case key::kRight:
            if (ed.row == kEventAliasRow) {
                goToEventRow(kEventAltLookRow);
            } else if (fieldRow && isTextFieldType(type)) {
                if (moveTextCursorRight(currentField(ed.row), ed.cursor)) prepareRowInput(false);
            } else if (fieldRow && type == SELECT) {
                const std::uint8_t slot = findTask(eventWindowTask);
                if (slot < kTaskSlots) startOptionList(slot);
            }
            return true;
        default: return false;
    }
}

}  // namespace

void drawFieldRow(int k) {
    if (k < 0 || k >= kSxyFieldCount) return;
    Surface& image = eventWindowImage();
    const int y = rowY(k);
    fillRect(image, kBlack, kRowX, y, kRowWidth, kRowHeight);
    const SxyFieldDef& def = currentFieldDef(k);
    int n = 0;
    for (; n < kFieldNameLength && def.name[n] != 0; ++n)
        drawGlyph(image, glyphCode(def.name[n]), kNameX + 8 * n, y, StyleOutlined);
    const FieldText& field = currentField(k);
    const int valueX = kNameX + 8 * n;
    if (def.type == DUMMY) return;
    if (def.type == SELECT) {
        const int index = static_cast<std::uint8_t>(field[0]);
        drawText(image, optionText(def, index), valueX, y, kSelectRowCharacters - n, StyleOutlined);
        blit(asset(AssetTextButtons), kListButtonSrcX, kListButtonSrcY, kButtonSize, kButtonSize, image,
             kListButtonX, y, kButtonSize, kButtonSize);
        return;
    }
    drawText(image, field, valueX, y, kRowCharacters - n, StyleOutlined);
}

void drawObjectRows() {
    Surface& image = eventWindowImage();
    fillRect(image, kBlack, kAliasFieldX, kObjectRowY, kObjectFieldWidth, kRowHeight);
    fillRect(image, kBlack, kAltLookFieldX, kObjectRowY, kObjectFieldWidth, kRowHeight);
    if (!isObjectSection()) {
        drawText(image, kPlaceholder, kPlaceholderX1, kObjectRowY, sizeof kPlaceholder - 1, StylePlain);
        drawText(image, kPlaceholder, kPlaceholderX2, kObjectRowY, sizeof kPlaceholder - 1, StylePlain);
        return;
    }
    drawText(image, kAliasLabel, kAliasFieldX, kObjectRowY, sizeof kAliasLabel - 1, StylePlain);
    drawNumber(image, objAlias(currentEventRecord()), 1, kAliasDigitX, kObjectRowY, StylePlain, NumberHex);
    drawText(image, kAltLookLabel, kAltLookFieldX, kObjectRowY, sizeof kAltLookLabel - 1, StylePlain);
    drawAltLookDigit();
}

void prepareRowInput(bool entering) {
    EventEditorState& ed = eventEditor();
    if (ed.row >= kSxyFieldCount) {
        showTextBox(false);
        return;
    }
    const std::uint8_t type = currentFieldDef(ed.row).type;
    FieldText& field = currentField(ed.row);
    if (entering && (isTextFieldType(type) || isNumberFieldType(type))) ed.cursor = entryCursor(field, type);
    if (!isTextFieldType(type)) {
        showTextBox(false);
        return;
    }
    // The cursor never stands behind the text (the event may have changed
    // under a kept row).
    ed.cursor = static_cast<std::uint8_t>(std::min<int>(ed.cursor, fieldTextLength(field)));
    showTextBox(eventWindowShown());
    drawTextBox(field);
}

void eventKeyInput() {
    InputState& in = input();
    in.keyDown = 0;
    if (!eventWindowShown()) return;
    const std::uint32_t code = in.keyCode;
    if (navigationKey(code)) return;
    EventEditorState& ed = eventEditor();
    if (code == kInsert) {
        ed.overwrite = ed.overwrite ? 0 : 1;
        prepareRowInput(false);
        return;
    }
    if (!isNameKey(code)) return;
    if (ed.row == kEventAltLookRow) {
        if (isObjectSection()) altLookKey(code);
        return;
    }
    if (ed.row < kSxyFieldCount) fieldKey(code);
}

void goToEventRow(int row) {
    EventEditorState& ed = eventEditor();
    ed.row = static_cast<std::uint8_t>(std::clamp(row, 0, kEventRowCount - 1));
    ed.cursor = 0;
    snapshotSxy(EditKind::EventField);
    drawEventCheckBoxes();
    prepareRowInput(true);
}

}  // namespace bf
