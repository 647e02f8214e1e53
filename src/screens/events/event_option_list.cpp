// The option list of a SELECT field: a window under the event window's title
// that lists the field's options sixteen at a time, with a highlighted line,
// paging keys and two arrow buttons that page while held. It runs as a child
// of the event window task, so neither the window nor the map reacts while it
// is open. Its scroll state lives in the window object's state words.
#include <cstring>
#include <iterator>

#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/hot_spot_table.h"
#include "render/surface_set.h"
#include "screens/events/event_editor.h"
#include "screens/map/layout/map_objects.h"
#include "screens/screen_kit/floating_window.h"
#include "shell/tasks.h"

namespace bf {
namespace {

constexpr std::uint32_t kEscape = 0x1B, kPageUp = 0x21, kPageDown = 0x22;
constexpr std::uint32_t kListGrey = 0x1C1C1C, kHighlight = 0xD8D800;

constexpr int kLines = 16;
constexpr int kTextX = 8, kHeaderY = 6, kListY = 28, kLineHeight = 16, kTextWidth = 216;
constexpr int kLineCharacters = kTextWidth / 8;   // 27
constexpr int kButtonX = 228, kCloseY = 6, kUpY = 28, kDownY = 268;
constexpr int kRepeatFrames = 16;                 // a held arrow pages again after this many frames
constexpr int kChromeCross = 2;
constexpr int kArrowUp = 0, kArrowDown = 2;       // drawArrowButton states; + 1 pressed

enum ListCode : std::uint8_t { kListLines, kListClose, kListUp, kListDown, kListCodeCount };
constexpr HotSpotRow kListHotSpots[] = {
    {8, 28, 223, 283, kListLines},     // the sixteen lines
    {228, 6, 243, 21, kListClose},     // the close cross
    {228, 28, 243, 43, kListUp},       // page up
    {228, 268, 243, 283, kListDown},   // page down
};
static_assert(std::size(kListHotSpots) == kListCodeCount);

constexpr FloatingWindow kOptionListWindow{kMapObjOptionList, kMapObjOptionList, kListHotSpots, nullptr};

// State words of the window object.
enum : int { kCursorRow, kTop, kLastRow, kLastTop, kRepeat, kHeldArrow };

DisplayObject* listObject() { return floatingWindowObject(kOptionListWindow); }
Surface& listImage() { return surfaceSet().imageAssets[AssetListWindow]; }

bool currentRowIsSelect() {
    const std::uint8_t row = eventEditor().row;
    return row < kSxyFieldCount && currentFieldDef(row).type == SELECT;
}

// The leading non-empty texts of the field's list: the options it offers.
int optionCount(const SxyFieldDef& def) {
    if (def.type != SELECT || def.options == nullptr) return 0;
    int c = 0;
    while (c < def.options->count && c < kOptionCount && def.options->texts[c][0] != 0) ++c;
    return c;
}

void drawHeader(const SxyFieldDef& def, int option) {
    Surface& image = listImage();
    fillRect(image, kListGrey, kTextX, kHeaderY, kTextWidth, kLineHeight);
    int n = 0;
    for (; n < kFieldNameLength && def.name[n] != 0; ++n)
        drawGlyph(image, glyphCode(def.name[n]), kTextX + 8 * n, kHeaderY, StylePlain);
    drawText(image, optionText(def, option), kTextX + 8 * n, kHeaderY, kLineCharacters - n, StylePlain);
}

void drawLines(const SxyFieldDef& def, const std::int16_t* s) {
    Surface& image = listImage();
    const int count = optionCount(def);
    fillRect(image, kListGrey, kTextX, kListY, kTextWidth, kLineHeight * kLines);
    if (count > 0) fillRect(image, kHighlight, kTextX, kListY + kLineHeight * s[kCursorRow], kTextWidth, kLineHeight);
    for (int i = 0; i < kLines && s[kTop] + i < count; ++i)
        drawText(image, optionText(def, s[kTop] + i), kTextX, kListY + kLineHeight * i, kLineCharacters, StylePlain);
}

void moveDown(std::int16_t* s) {
    if (++s[kCursorRow] > s[kLastRow]) {
        s[kCursorRow] = s[kLastRow];
        if (s[kTop] < s[kLastTop]) ++s[kTop];
    }
}

void moveUp(std::int16_t* s) {
    if (--s[kCursorRow] < 0) {
        s[kCursorRow] = 0;
        if (s[kTop] > 0) --s[kTop];
    }
}

void pageDown(std::int16_t* s) {
    s[kTop] = static_cast<std::int16_t>(s[kTop] + kLines);
    if (s[kTop] >= s[kLastTop]) {
        s[kTop] = s[kLastTop];
        s[kCursorRow] = s[kLastRow];
    }
}

void pageUp(std::int16_t* s) {
    s[kTop] = static_cast<std::int16_t>(s[kTop] - kLines);
    if (s[kTop] < 0) {
        s[kTop] = 0;
        s[kCursorRow] = 0;
    }
}

void page(std::int16_t* s, int arrow) {
    if (arrow == kArrowUp) pageUp(s);
    else pageDown(s);
    redrawOptionList();
}

void closeOptionList(int slot) {
    showFloatingWindow(kOptionListWindow, false);
    taskTable().slots[slot].callback = resumeParent;
}

// The highlighted option becomes the field's; an empty list chooses nothing.
void chooseOption(int slot) {
    const DisplayObject* o = listObject();
    const EventEditorState& ed = eventEditor();
    if (o && currentRowIsSelect()) {
        const SxyFieldDef& def = currentFieldDef(ed.row);
        const int index = o->state[kTop] + o->state[kCursorRow];
        if (index >= 0 && index < optionCount(def)) {
            char& first = currentEventRecord().fields[ed.row][0];
            if (static_cast<std::uint8_t>(first) != index) documents().sxyModified = true;
            first = static_cast<char>(index);
            drawFieldRow(ed.row);
            if (def.special == SPECIAL_CHAR && tableOfSection(ed.section) == SXY_OBJ)
                remakeEventMarker(markerGroupOfSection(ed.section), ed.event);
        }
    }
    closeOptionList(slot);
}

void optionListTask(int slot);

// The close cross waits for the release: on it the list closes, elsewhere
// the list carries on.
void closeButtonTask(int slot) {
    if (input().leftHeld) return;
    drawChromeCell(listImage(), kChromeCross, 0, kButtonX, kCloseY);
    if (floatingWindowHotSpot(kOptionListWindow) == kListClose) closeOptionList(slot);
    else taskTable().slots[slot].callback = optionListTask;
}

// A held arrow pages at once and again every kRepeatFrames frames while the
// pointer stays on it.
void arrowTask(int slot) {
    DisplayObject* o = listObject();
    if (!o) return closeOptionList(slot);
    std::int16_t* s = o->state;
    const std::uint8_t code = s[kHeldArrow] == kArrowUp ? kListUp : kListDown;
    InputState& in = input();
    if (in.leftHeld && floatingWindowHotSpot(kOptionListWindow) == code) {
        if (++s[kRepeat] >= kRepeatFrames) {
            s[kRepeat] = 0;
            page(s, s[kHeldArrow]);
        }
        return;
    }
    in.leftHeld = 0;
    drawArrowButton(listImage(), kButtonX, code == kListUp ? kUpY : kDownY, s[kHeldArrow]);
    taskTable().slots[slot].callback = optionListTask;
}

void pressArrow(int slot, std::int16_t* s, int arrow) {
    drawArrowButton(listImage(), kButtonX, arrow == kArrowUp ? kUpY : kDownY, arrow + 1);
    s[kHeldArrow] = static_cast<std::int16_t>(arrow);
    s[kRepeat] = 0;
    page(s, arrow);
    taskTable().slots[slot].callback = arrowTask;
}

// Enter chooses, Escape closes, the others move the highlight; every key is
// used up. True when the list closed.
bool listKey(int slot, std::int16_t* s) {
    InputState& in = input();
    in.keyDown = 0;
    switch (in.keyCode) {
        case key::kEnter: chooseOption(slot); return true;
        case kEscape: closeOptionList(slot); return true;
        case kPageUp: pageUp(s); break;
        case kPageDown: pageDown(s); break;
        case key::kUp: moveUp(s); break;
        case key::kDown: moveDown(s); break;
        default: return false;
    }
    redrawOptionList();
    return false;
}

// The line under the pointer follows it while it lies within the list.
void hover(std::int16_t* s) {
    const DisplayObject* o = listObject();
    const int line = (input().mouseY - o->y - kListY) / kLineHeight;
    if (line > s[kLastRow] || line == s[kCursorRow]) return;
    s[kCursorRow] = static_cast<std::int16_t>(line);
    redrawOptionList();
}

void optionListTask(int slot) {
    DisplayObject* o = listObject();
    if (!o) return closeOptionList(slot);
    std::int16_t* s = o->state;
    InputState& in = input();
    // Not used up: the event window task sees the press once the list is gone.
    if (in.leftHeld && !pointerOnFloatingWindow(kOptionListWindow)) return closeOptionList(slot);
    if (in.keyDown && listKey(slot, s)) return;
    const std::uint8_t code = floatingWindowHotSpot(kOptionListWindow);
    const bool onOption = code == kListLines && optionCount(currentFieldDef(eventEditor().row)) > 0;
    if (onOption) hover(s);
    if (!in.leftHeld) return;
    switch (code) {
        case kListClose:
            drawChromeCell(listImage(), kChromeCross, 1, kButtonX, kCloseY);
            taskTable().slots[slot].callback = closeButtonTask;
            return;
        case kListUp: return pressArrow(slot, s, kArrowUp);
        case kListDown: return pressArrow(slot, s, kArrowDown);
        default: break;
    }
    in.leftHeld = 0;
    // Only a line that shows an option chooses it.
    const int line = (in.mouseY - o->y - kListY) / kLineHeight;
    if (onOption && line == s[kCursorRow]) chooseOption(slot);
}

}  // namespace

void startOptionList(int slot) {
    DisplayObject* o = listObject();
    if (!o || !currentRowIsSelect()) return;
    const std::uint8_t child = spawnChild(slot);
    if (child == kNoFreeSlot) return;
    swapCallback(child, optionListTask);
    drawEventCheckBoxes();
    prepareRowInput(false);
    moveFloatingWindow(kOptionListWindow, eventWindowX(), eventWindowY() + 16);
    showFloatingWindow(kOptionListWindow, true);
    const int c = optionCount(currentFieldDef(eventEditor().row));
    std::int16_t* s = o->state;
    std::memset(s, 0, sizeof o->state);
    s[kLastRow] = static_cast<std::int16_t>(c <= kLines ? (c > 0 ? c - 1 : 0) : kLines - 1);
    s[kLastTop] = static_cast<std::int16_t>(c <= kLines ? 0 : c - kLines);
    redrawOptionList();
}

void redrawOptionList() {
    const DisplayObject* o = listObject();
    if (!o || !currentRowIsSelect()) return;
    const EventEditorState& ed = eventEditor();
    const SxyFieldDef& def = currentFieldDef(ed.row);
    drawHeader(def, static_cast<std::uint8_t>(currentEventRecord().fields[ed.row][0]));
    drawLines(def, o->state);
}

}  // namespace bf
