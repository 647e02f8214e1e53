// Drawing the cell window into its picture: the title with the bank's cell
// file, the buttons, the readout of one cell, and the list of the bank's
// cells eight to a row with the grid over it (and over the out-range box).
#include <algorithm>

#include "document/documents.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/cell_window_parts.h"
#include "screens/map/layout/map_objects.h"
#include "screens/screen_kit/cell_drawing.h"
#include "screens/screen_kit/file_name_field.h"
#include "screens/screen_kit/shared_view.h"

namespace bf {

using namespace cellwin;

namespace {

constexpr std::uint32_t kTitleColour = 0x0404FF;
constexpr int kTitleX = 5, kTitleY = 2, kTitleLength = 15;
constexpr int kBankX = 126, kCloseX = 142, kButtonY = 2;
constexpr std::uint32_t kReadoutColour = 0x808080;
constexpr int kNumberX = 32, kAttrX = 112, kReadoutY = 232;
constexpr int kAreaButtonX = 108, kAreaButtonY = 256;
constexpr int kApplyButtonX = 128, kApplyButtonY = 328;

// Rows of the window-chrome bitmap.
constexpr int kChromeClose = 2, kChromePart = 6, kChromeFull = 7;

// The Map Area Data button and the apply button share their two pictures.
void drawSmallButton(bool pressed, int x, int y) {
    blit(surfaceSet().imageAssets[AssetControls], 16, pressed ? 72 : 64, 24, 8, windowImage(), x, y, 24, 8);
}

}  // namespace

namespace cellwin {

int listBase() { return cellBankView().base; }
int listLimit() { return std::min(cellBankView().limit, kCellCount); }
int listMaxRow() { return cellListMaxRow(); }

int listCell(int column, int row) {
    return listBase() + (cellWindowState().listScroll + row) * kListColumns + column;
}

int listCellsShown() { return std::clamp(listLimit() - listCell(0, 0), 0, kListCells); }

void drawTitle() {
    const SystemConfig& config = systemConfig();
    const char* file = documents().cellBank == kFullBank ? config.fullCellFile : config.partCellFile;
    drawFileNameFieldAt(windowImage(), file, kTitleX, kTitleY, kTitleLength, kTitleColour);
}

void drawBankButton(bool pressed) {
    const int letter = documents().cellBank == kFullBank ? kChromeFull : kChromePart;
    drawChromeCell(windowImage(), letter, pressed ? 1 : 0, kBankX, kButtonY);
}

void drawCloseButton(bool pressed) {
    drawChromeCell(windowImage(), kChromeClose, pressed ? 1 : 0, kCloseX, kButtonY);
}

void drawAreaButton(bool pressed) { drawSmallButton(pressed, kAreaButtonX, kAreaButtonY); }
void drawApplyButton(bool pressed) { drawSmallButton(pressed, kApplyButtonX, kApplyButtonY); }

void drawFramedReadout() {
    int column = 0, row = 0;
    frameListPosition(column, row);
    drawCellReadout(row * kListColumns + column < listCellsShown() ? listCell(column, row) : -1);
}

void drawScrollArrow(bool up, bool pressed) {
    drawArrowButton(windowImage(), kStripX, up ? kArrowUpY : kArrowDownY, (up ? 0 : 2) + (pressed ? 1 : 0));
}

}  // namespace cellwin

void drawCellReadout(int cellNo) {
    Surface& image = windowImage();
    fillRect(image, kReadoutColour, kNumberX, kReadoutY, 32, 16);
    fillRect(image, kReadoutColour, kAttrX, kReadoutY, 24, 16);
    // A frame left past the end of a small bank names no cell: the fields stay blank.
    if (cellNo < 0 || cellNo >= kCellCount) return;
    drawNumber(image, static_cast<std::uint16_t>(cellNo), 4, kNumberX, kReadoutY, StyleOutlined, NumberBlanks);
    const std::uint16_t attr = attrLow12(documents().cellSet.cells[cellNo].attr);
    drawNumber(image, attr, 3, kAttrX, kReadoutY, StyleOutlined, NumberBlanks | NumberHex);
}

void drawCellList() {
    Surface& image = windowImage();
    fillRect(image, kListGround, kListX, kListY, kCellPixels * kListColumns, kCellPixels * kListRows);
    const int shown = listCellsShown();
    for (int k = 0; k < shown; ++k) {
        const int column = k % kListColumns, row = k / kListColumns;
        // Both layers into the window's own picture, the char size 8.
        drawCellChars(image, image, listCell(column, row), kListX + kCellPixels * column,
                      kListY + kCellPixels * row, 8, layerModeLook(false));
    }
    drawOutRangeBox();
    if (gridHidden() != 0) return;
    drawGridPattern(image, kZoomZeroGrid, kListX, kListY, kListColumns, kListRows);
    drawBoxGrid();
}

void drawCellWindow() {
    drawTitle();
    drawBankButton(false);
    drawFramedReadout();
    drawAreaPanel();
    drawAreaButton(cellWindowState().unfolded != 0);
    drawCellList();
}

}  // namespace bf
