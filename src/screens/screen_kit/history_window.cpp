// The history window on the floating-window unit: one display object showing
// its own surface, a hot-spot table of its title and rows.
#include "screens/screen_kit/history_window.h"

#include <array>
#include <cstdio>

#include "document/documents.h"
#include "document/edit_history.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/history_surface.h"
#include "render/hot_spot_table.h"
#include "render/surface_set.h"
#include "screens/screen_kit/floating_window.h"

namespace bf {
namespace {

// A named-object slot no screen uses.
constexpr std::uint8_t kObjHistoryWindow = 250;
// The window's right edge sits at x 592, and y 40 is the top of the view, the same bounds the
// title drag keeps to.
constexpr int kWindowX = 592 - kHistoryWindowWidth, kWindowY = 40;   // the view's top-right corner
constexpr int kTitleHeight = 14, kRowHeight = 10, kTextX = 4;
constexpr std::uint32_t kTitleBlue = 0x0000FF, kBackground = 0x000000, kRule = 0x404040, kSavedMark = 0xFFFF00;

constexpr std::uint8_t kHotTitle = 0, kHotFirstRow = 1;
// Builds the window's hot spots relative to its top-left: code 0 is the title strip (y 0..13), and
// row r gets code 1 + r over y 14 + 10r .. 23 + 10r. For example, row 2 has code 3 and covers y
// 34..43.
constexpr std::array<HotSpotRow, 1 + kHistoryWindowRows> makeHotSpots() {
    std::array<HotSpotRow, 1 + kHistoryWindowRows> rows{};
    rows[0] = hotSpotBox(0, 0, kHistoryWindowWidth - 1, kTitleHeight - 1, kHotTitle);
    for (int r = 0; r < kHistoryWindowRows; ++r)
        rows[1 + r] = hotSpotBox(0, kTitleHeight + r * kRowHeight, kHistoryWindowWidth - 1,
                                 kTitleHeight + (r + 1) * kRowHeight - 1, kHotFirstRow + r);
    return rows;
}
constexpr auto kHotSpots = makeHotSpots();
// Every row must fit on the surface: 14 + 17 × 10 = 184 pixels must not exceed
// kHistoryWindowHeight.
static_assert(kTitleHeight + kHistoryWindowRows * kRowHeight <= kHistoryWindowHeight);

// A group of one object (first and last slot are the same) with nothing that follows it on a move.
constexpr FloatingWindow kWindow{kObjHistoryWindow, kObjHistoryWindow, kHotSpots, nullptr};
// The template shows the whole surface; drawWindow later cuts its height down to the rows drawn.
constexpr DisplayObject kTemplate = makeTemplate(kHistoryWindowSurface, 0, 0, kHistoryWindowWidth,
                                                 kHistoryWindowHeight, kHistoryWindowWidth, kHistoryWindowHeight, 0, 0);

struct WindowState {
    bool shown;
    HistoryDoc doc;
    // A zero here makes runHistoryWindow redraw on its next frame.
    std::uint32_t drawnVersion;   // the history as last drawn; 0 = draw again
    // The history position each row shows, or -1 below the last drawn row.
    int rowPosition[kHistoryWindowRows];
};
WindowState gWindow{};

// Indexed by the HistoryDoc value, so their order must follow that enum's.
constexpr const char* kDocTitles[] = {"HISTORY  CELLS", "HISTORY  MAP", "HISTORY  EVENTS"};
constexpr const char* kUnits[] = {"CELLS", "SQUARES", "RECORDS"};

// After a screen's entry empties the display list, the slot may hold nothing or another screen's
// object, so the surface is checked as well.
bool objectOnScreen() {
    const DisplayObject* o = floatingWindowObject(kWindow);
    return o && o->surface == kHistoryWindowSurface;
}

void ensureObject() {
    if (objectOnScreen()) return;
    // A new object starts at the fixed corner and is hidden unless the window is shown, so any
    // place a drag gave it is lost.
    displayList().namedObjects[kObjHistoryWindow] = addObject(kTemplate, kWindowX, kWindowY, !gWindow.shown);
    // The fresh object has the template's full height, so a redraw is forced to trim it again.
    gWindow.drawnVersion = 0;
}

// "PAINT        100 SQUARES" with "+MAP" when the area, markers or out-range block changed too.
void describe(const HistoryStepInfo& step, HistoryDoc doc, char* text, std::size_t size) {
    // Picks the unit word by the document's index. A step that changed nothing reads "MAP AREA";
    // otherwise the tool name is padded to 11 columns, then the count, the unit, and "+" when the
    // header changed.
    const int unit = static_cast<int>(doc);
    if (step.changed == 0)
        std::snprintf(text, size, "%-11s MAP AREA", editKindName(step.kind));
    else
        std::snprintf(text, size, "%-11s %u %s%s", editKindName(step.kind), static_cast<unsigned>(step.changed),
                      kUnits[unit], step.header ? "+" : "");
}

void drawRow(Surface& image, int row, const char* text, bool current, bool saved) {
    // Row r starts at y 14 + 10r; row 0 spans y 14..23 with its rule on y 23.
    const int y = kTitleHeight + row * kRowHeight;
    fillRect(image, kRule, 0, y + kRowHeight - 1, kHistoryWindowWidth, 1);
    if (saved) fillRect(image, kSavedMark, 1, y + 2, 5, 5);   // the state last saved or loaded
    // The text starts 8 pixels in, clear of the 5×5 saved mark at x 1.
    drawText(image, text, kTextX + 4, y + 1, 23, current ? StyleSmallRed : StyleSmall);
}

void drawWindow() {
    Surface& image = historyWindowSurface();
    fillRect(image, kBackground, 0, 0, kHistoryWindowWidth, kHistoryWindowHeight);
    // The blue bar stops 2 pixels short of the first row, which leaves a gap of background.
    fillRect(image, kTitleBlue, 0, 0, kHistoryWindowWidth, kTitleHeight - 2);
    drawText(image, kDocTitles[static_cast<int>(gWindow.doc)], kTextX, 2, 24, StyleSmall);
    const HistoryDoc doc = gWindow.doc;
    const int count = historyStepCount(doc);
    const int position = historyPosition(doc);
    const int saved = historySavedPosition(doc, documents().cellBank);
    // Positions from the newest down; the newest rows that fit.
    int row = 0;
    // Position p is the state after p steps, so row p shows step p − 1 and position 0 is START.
    // With 20 steps, the 17 rows show positions 20 down to 4; with 3 steps, four rows are drawn.
    for (int p = count; p >= 0 && row < kHistoryWindowRows; --p, ++row) {
        char text[40];
        if (p == 0) std::snprintf(text, sizeof text, "START");
        else describe(historyStep(doc, p - 1), doc, text, sizeof text);
        drawRow(image, row, text, p == position, p == saved);
        gWindow.rowPosition[row] = p;
    }
    // The window is as tall as its rows.
    if (DisplayObject* o = floatingWindowObject(kWindow)) {
        // With four rows drawn the object is 14 + 40 = 54 pixels tall, so unused rows never show.
        o->srcHeight = static_cast<std::int16_t>(kTitleHeight + row * kRowHeight);
        o->height = static_cast<std::uint16_t>(o->srcHeight);
    }
    for (; row < kHistoryWindowRows; ++row) gWindow.rowPosition[row] = -1;
    // Until the history's version moves on, later frames skip the redraw.
    gWindow.drawnVersion = historyVersion();
}

}  // namespace

void toggleHistoryWindow(HistoryDoc doc) {
    gWindow.shown = !gWindow.shown;
    gWindow.doc = doc;
    // Forces a redraw on the next runHistoryWindow even when neither the document nor the history
    // changed.
    gWindow.drawnVersion = 0;
    // Showing needs an object in the slot, so it is made first.
    ensureObject();
    showFloatingWindow(kWindow, gWindow.shown);
}

bool historyWindowShown() { return gWindow.shown; }

bool runHistoryWindow(HistoryDoc doc) {
    // While the window is hidden, the frame's input is left entirely to the screen.
    if (!gWindow.shown) return false;
    ensureObject();
    InputState& in = input();
    // Between presses, whatever the document did so far shows as steps.
    if (!in.leftHeld && !in.rightHeld) historyCloseOpenSteps(doc);
    // A switch of document (for example, opening the event editor) redraws as well.
    if (doc != gWindow.doc || gWindow.drawnVersion != historyVersion()) {
        gWindow.doc = doc;
        drawWindow();
    }
    if (!in.leftHeld || !pressBeganOnFloatingWindow(kWindow)) return false;
    const std::uint8_t code = floatingWindowHotSpot(kWindow);
    // Clearing the held flag keeps the screen's tasks from also acting on this press.
    in.leftHeld = 0;   // the press is the window's, on any part of it
    // A press on the title or on an empty part is taken but does nothing.
    if (code == kNoHotSpot || code < kHotFirstRow) return true;
    const int position = gWindow.rowPosition[code - kHotFirstRow];
    // Rows below the last drawn one hold -1.
    if (position < 0) return true;
    historyJump(doc, position);
    // The hooks redraw what shows the documents.
    historyMovedHooks()();
    return true;
}

// Any row outside 0..16 gives -1.
int historyWindowRowPosition(int row) { return row >= 0 && row < kHistoryWindowRows ? gWindow.rowPosition[row] : -1; }
// 4 + 8 = 12 pixels in from the left, inside the row's text.
int historyWindowRowX() { return floatingWindowX(kWindow) + kTextX + 8; }
// The middle of the row: with the window at y 40, row 0 gives 40 + 14 + 5 = 59.
int historyWindowRowY(int row) { return floatingWindowY(kWindow) + kTitleHeight + row * kRowHeight + kRowHeight / 2; }

// Back to hidden, with a zero version so the next show redraws.
void resetHistoryWindow() { gWindow = WindowState{}; }

}  // namespace bf
