// The map screen's cell window, driven as the user drives it: the list and its
// scrolling, the bank button, the pick into the map brush, the title drag, the
// close and fold buttons, and the readout after a redraw.
// The window is reached through the cell screen's toolbar slot 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

// Enters the map screen the way the user does.
void openMapScreen(Scenario& s) {
    s.click(16, 48);
    s.frames(2);   // the entry, then its first composed frame
    ASSERT_EQ(shell().currentScreen, kMapScreen);
}

#define OPEN_MAP_SCREEN(s) ASSERT_NO_FATAL_FAILURE(openMapScreen(s))

template <int kCells>
void withFullCellSize(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "save/system.c";
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string key = "FULL_CELL_SIZE\t512";
    text.replace(text.find(key), key.size(), "FULL_CELL_SIZE\t" + std::to_string(kCells));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const DisplayObject& named(int slot) { return *objectById(displayList().namedObjects[slot]); }
int windowX() { return named(kMapObjCellWindow).x; }
int windowY() { return named(kMapObjCellWindow).y; }

// A point of the window, from its top-left corner.
Point inWindow(int x, int y) { return {windowX() + x, windowY() + y}; }
// The centre of list position (column, row), and a pixel inside it away from
// the grid lines along its right and bottom edges.
Point listCentre(int column, int row) { return inWindow(4 + 16 * column + 8, 20 + 16 * row + 8); }
Point listInside(int column, int row) { return inWindow(4 + 16 * column + 5, 20 + 16 * row + 5); }

void clickIn(Scenario& s, int x, int y) {
    const Point p = inWindow(x, y);
    s.click(p.x, p.y);
}
void clickBank(Scenario& s) { clickIn(s, 134, 10); }
void clickDownArrow(Scenario& s) { clickIn(s, 144, 220); }
void clickTrackBelowThumb(Scenario& s) { clickIn(s, 144, 205); }
void clickAreaButton(Scenario& s) { clickIn(s, 120, 260); }

void pick(Scenario& s, Point fromCell, Point toCell) {
    const Point from = listCentre(fromCell.x, fromCell.y), to = listCentre(toCell.x, toCell.y);
    s.drag(from, to);
}

std::vector<int> brushCells() {
    std::vector<int> cells;
    for (int k = 0; k < mapBrushColumns() * mapBrushRows(); ++k)
        cells.push_back(mapBrush().entries[k].cell);
    return cells;
}

constexpr std::uint32_t kListGround = 0x404040;

// The frame's block on screen: x, y, width, height from its edges.
std::vector<int> frameBlock() {
    return {named(kMapObjCellFrameTop).x, named(kMapObjCellFrameTop).y, named(kMapObjCellFrameTop).width,
            named(kMapObjCellFrameLeft).height};
}

// The readout's two value fields hold these numbers, drawn as the font draws
// them; a negative cell number means both fields are blank.
void expectReadout(const Scenario& s, int cellNo, int attr) {
    Surface expected;
    ASSERT_TRUE(createSurface(expected, 56, 16, 4));
    fillRect(expected, 0x808080, 0, 0, 56, 16);
    if (cellNo >= 0) {
        drawNumber(expected, static_cast<std::uint16_t>(cellNo), 4, 0, 0, StyleOutlined, NumberBlanks);
        drawNumber(expected, static_cast<std::uint16_t>(attr), 3, 32, 0, StyleOutlined, NumberBlanks | NumberHex);
    }
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x)
            differing += s.pixel(windowX() + 32 + x, windowY() + 232 + y) != readPixel(expected, x, y);
        for (int x = 0; x < 24; ++x)
            differing += s.pixel(windowX() + 112 + x, windowY() + 232 + y) != readPixel(expected, 32 + x, y);
    }
    EXPECT_EQ(differing, 0) << "the readout does not show cell " << cellNo << " with attribute " << attr;
    releaseSurface(expected);
}

TEST(MapCellWindow, AFullBankOf104CellsFillsTheListAndDoesNotScroll) {
    Scenario s{"project", withFullCellSize<104>};
    OPEN_MAP_SCREEN(s);
    const Point last = listInside(7, 12);   // cell 103: empty, so it shows the empty-char cross
    EXPECT_NE(s.pixel(last.x, last.y), kListGround);
    clickDownArrow(s);
    clickTrackBelowThumb(s);
    EXPECT_EQ(cellWindowState().listScroll, 0);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, 76);
}

TEST(MapCellWindow, ABankOfSixteenCellsShowsTwoRowsAndStillDrawsTheGrid) {
    Scenario s{"project", withFullCellSize<16>};
    OPEN_MAP_SCREEN(s);
    const Point drawn = listInside(7, 1), empty = listInside(0, 2);
    EXPECT_NE(s.pixel(drawn.x, drawn.y), kListGround);
    EXPECT_EQ(s.pixel(empty.x, empty.y), kListGround);
    EXPECT_NE(s.pixel(empty.x + 10, empty.y), kListGround) << "no grid line at the right of an empty position";
    clickDownArrow(s);
    EXPECT_EQ(cellWindowState().listScroll, 0);

    clickAreaButton(s);   // unfolds: the out-range box shows, with its grid
    s.frames(1);
    // Out-range cell (0, 0) is cell 4: drawn as list position (4, 0) shows it, grid included.
    const Point box = inWindow(8, 276), listed = inWindow(4 + 16 * 4, 20);
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            differing += s.pixel(box.x + x, box.y + y) != s.pixel(listed.x + x, listed.y + y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(s.pixel(listed.x + 15, listed.y + 5), s.pixel(listed.x + 5, listed.y + 5)) << "no grid line";
}

TEST(MapCellWindow, ScrollingByArrowsTrackAndThumb) {
    Scenario s{"project"};   // 512 full cells: the largest row is 51
    OPEN_MAP_SCREEN(s);
    const Point down = inWindow(144, 220);
    s.press(down.x, down.y);
    s.frames(39);
    s.release();
    EXPECT_EQ(cellWindowState().listScroll, 3);   // at once, then after 16 and 32 frames
    clickTrackBelowThumb(s);
    EXPECT_EQ(cellWindowState().listScroll, 16);

    // The thumb: 80 of its 160 pixels down is row 25; straying puts everything back.
    clickIn(s, 144, 70);   // the track above the thumb: back to row 3
    ASSERT_EQ(cellWindowState().listScroll, 3);
    const int thumbY = named(kMapObjCellWindowThumb).y;
    EXPECT_EQ(thumbY, 76 + 3 * 160 / 51);
    s.press(576, thumbY + 4);
    s.move(578, thumbY + 4 + 80);
    EXPECT_EQ(cellWindowState().listScroll, 51 * (thumbY - 76 + 80) / 160);
    s.move(550, thumbY + 84);   // 18 pixels left of the thumb
    EXPECT_EQ(cellWindowState().listScroll, 3);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, thumbY);
    s.move(576, 400);           // past the track's end: the last row
    s.release();
    EXPECT_EQ(cellWindowState().listScroll, 51);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, 76 + 160);
}

TEST(MapCellWindow, TheBankButtonTwiceShowsTheFullBankAtItsFirstRow) {
    Scenario s{"project"};
    OPEN_MAP_SCREEN(s);
    clickTrackBelowThumb(s);
    ASSERT_EQ(cellWindowState().listScroll, 13);
    clickBank(s);
    EXPECT_EQ(s.docs().cellBank, kPartBank);
    EXPECT_EQ(cellWindowState().listScroll, 0);
    clickTrackBelowThumb(s);
    clickBank(s);
    EXPECT_EQ(s.docs().cellBank, kFullBank);
    EXPECT_EQ(cellWindowState().listScroll, 0);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, windowY() + 36);

    // A press that leaves the button before its release changes nothing.
    const Point bank = inWindow(134, 10);
    s.press(bank.x, bank.y);
    s.move(bank.x - 60, bank.y + 100);
    s.release();
    EXPECT_EQ(s.docs().cellBank, kFullBank);
}

TEST(MapCellWindow, APickFromThePartBankTakesTheCellsUnderTheFrame) {
    Scenario s{"project"};   // the part bank starts at 512
    OPEN_MAP_SCREEN(s);
    clickBank(s);
    clickDownArrow(s);
    ASSERT_EQ(cellWindowState().listScroll, 1);
    pick(s, {1, 0}, {3, 1});
    EXPECT_EQ(brushCells(), (std::vector<int>{521, 522, 523, 529, 530, 531}));
    EXPECT_EQ(mapBrush().width, 48);
    EXPECT_EQ(mapBrush().height, 32);
    EXPECT_EQ(frameBlock(), (std::vector<int>{windowX() + 20, windowY() + 20, 48, 32}));
    expectReadout(s, 521, 0);   // the pressed cell stays in the readout

    // Dragged up and left of the press, the frame still spans both corners.
    pick(s, {2, 3}, {0, 2});
    EXPECT_EQ(brushCells(), (std::vector<int>{536, 537, 538, 544, 545, 546}));
}

TEST(MapCellWindow, ThePickedBrushBlocksEverySquareWhoseCellMoveIsNotZero) {
    Scenario s{"project"};   // cells 1..4 have move values 0, 5, 1 and 255
    OPEN_MAP_SCREEN(s);
    pick(s, {1, 0}, {4, 0});
    ASSERT_EQ(brushCells(), (std::vector<int>{1, 2, 3, 4}));
    const MapSquare* e = mapBrush().entries;
    EXPECT_EQ(e[0].move, 0);
    EXPECT_EQ(e[1].move, 1);
    EXPECT_EQ(e[2].move, 1);
    EXPECT_EQ(e[3].move, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e[k].height, 0);
    s.screenshot("map_cell_window_pick");
}

TEST(MapCellWindow, APressThatBeganOffTheListPicksNothing) {
    struct Case {
        Point press;
        const char* where;
    };
    const Case cases[] = {
        {{595, 100}, "between the map view and its scroll bar, right of the window"},
        {{440, 30}, "above the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Scenario s{"project"};
        OPEN_MAP_SCREEN(s);
        s.press(c.press.x, c.press.y);
        const Point a = listCentre(1, 1), b = listCentre(3, 2);
        s.move(a.x, a.y);
        s.move(b.x, b.y);
        s.release();
        EXPECT_EQ(brushCells(), (std::vector<int>{0}));
        EXPECT_EQ(mapBrush().width, 16);
        EXPECT_EQ(frameBlock(), (std::vector<int>{windowX() + 4, windowY() + 20, 16, 16}));
    }
}

TEST(MapCellWindow, APickTakesOnlyTheCellsTheListShows) {
    struct Case {
        bool partBank;
        Point from, to;
        std::vector<int> cells;
        int columns, rows;
        const char* what;
    };
    // 100 full cells: the list's last row holds 96..99. The part bank then
    // runs from 100 to 1023; at its last row the list shows 1020..1023.
    const Case cases[] = {
        {false, {1, 11}, {6, 12}, {89, 90, 91, 92, 93, 94}, 6, 1, "the partly filled last row is left out"},
        {false, {2, 12}, {6, 12}, {98, 99}, 2, 1, "anchored on the last row: its empty positions are left out"},
        {true, {1, 12}, {7, 12}, {1021, 1022, 1023}, 3, 1, "nothing past cell 1023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s{"project", withFullCellSize<100>};
        OPEN_MAP_SCREEN(s);
        if (c.partBank) clickBank(s);
        for (int i = 0; i < 9; ++i) clickTrackBelowThumb(s);
        pick(s, c.from, c.to);
        EXPECT_EQ(brushCells(), c.cells);
        EXPECT_EQ(mapBrush().width, 16 * c.columns);
        EXPECT_EQ(mapBrush().height, 16 * c.rows);
        EXPECT_EQ(frameBlock(), (std::vector<int>{windowX() + 4 + 16 * c.from.x, windowY() + 20 + 16 * c.from.y,
                                                  16 * c.columns, 16 * c.rows}));
    }
}

TEST(MapCellWindow, APressOnAnEmptyPositionKeepsTheBrush) {
    Scenario s{"project", withFullCellSize<100>};
    OPEN_MAP_SCREEN(s);
    pick(s, {0, 0}, {1, 0});
    pick(s, {6, 12}, {2, 11});   // list position (6, 12) would be cell 102, past the bank
    EXPECT_EQ(brushCells(), (std::vector<int>{0, 1}));
}

TEST(MapCellWindow, TheTitleDragKeepsTheWindowInsideTheMapView) {
    Scenario s{"project"};
    OPEN_MAP_SCREEN(s);
    s.press(440, 48);
    s.move(440, 448);
    EXPECT_EQ(windowY(), 456 - 272);
    s.move(610, 448);   // beyond x = 600: back where the drag began
    EXPECT_EQ(windowX(), 432);
    EXPECT_EQ(windowY(), 40);
    s.move(100, 448);
    s.release();
    EXPECT_EQ(windowX(), 92);
    EXPECT_EQ(windowY(), 184);
    // The thumb and the frame came along.
    EXPECT_EQ(named(kMapObjCellWindowThumb).x, 92 + 136);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, 184 + 36);
    EXPECT_EQ(frameBlock(), (std::vector<int>{96, 204, 16, 16}));
    // The window works where it now is.
    clickDownArrow(s);
    EXPECT_EQ(cellWindowState().listScroll, 1);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, 184 + 36 + 160 / 51);
    pick(s, {0, 0}, {0, 0});
    EXPECT_EQ(brushCells(), (std::vector<int>{8}));

    // Left of x = 41 the window snaps back; just inside, it stops at the view's left edge.
    s.press(100, 190);
    s.move(30, 190);
    EXPECT_EQ(windowX(), 92);
    s.move(45, 190);
    s.release();
    EXPECT_EQ(windowX(), 48);
}

TEST(MapCellWindow, UnfoldingMovesALowWindowUpAndTheDragStopsAtItsNewBottom) {
    Scenario s{"project"};
    OPEN_MAP_SCREEN(s);
    s.drag({440, 48}, {440, 158});   // to y = 150
    ASSERT_EQ(windowY(), 150);
    clickAreaButton(s);
    EXPECT_EQ(cellWindowState().unfolded, 1);
    EXPECT_EQ(named(kMapObjCellWindow).height, 344);
    EXPECT_EQ(windowY(), 112);
    EXPECT_EQ(named(kMapObjCellWindowThumb).y, 112 + 36);

    s.drag({440, 120}, {440, 40});   // up to y = 40
    s.drag({440, 48}, {440, 448});
    EXPECT_EQ(windowY(), 456 - 344);
    clickAreaButton(s);
    EXPECT_EQ(cellWindowState().unfolded, 0);
    EXPECT_EQ(named(kMapObjCellWindow).height, 272);
    EXPECT_EQ(windowY(), 112);
}

TEST(MapCellWindow, TheCloseButtonHidesTheWholeGroup) {
    Scenario s{"project"};
    OPEN_MAP_SCREEN(s);
    clickIn(s, 150, 10);
    for (int slot = kMapCellWindowGroupFirst; slot <= kMapCellWindowGroupLast; ++slot)
        EXPECT_EQ(named(slot).hidden, 1) << "slot " << slot;
    EXPECT_FALSE(cellWindowShown());
}

TEST(MapCellWindow, ARedrawShowsThePartBankCellsFullNumberInTheReadout) {
    Scenario s{"project"};
    OPEN_MAP_SCREEN(s);
    clickBank(s);
    clickDownArrow(s);
    ASSERT_EQ(cellWindowState().listScroll, 1);
    headlessLoseSurfaces();   // the window's picture is loaded again and the screen redrawn
    s.frames(2);
    expectReadout(s, 512 + 8, 0);
    s.screenshot("map_cell_window_part_bank");
}

TEST(MapCellWindow, TheBankButtonShowsTheCellUnderTheFrameInTheReadout) {
    Scenario s{"project"};   // the part bank starts at 512
    OPEN_MAP_SCREEN(s);
    pick(s, {0, 7}, {0, 7});
    expectReadout(s, 56, attrLow12(s.docs().cellSet.cells[56].attr));
    clickBank(s);   // not the full bank's 56 any more: the part bank's cell at that place
    expectReadout(s, 512 + 56, attrLow12(s.docs().cellSet.cells[512 + 56].attr));
    clickBank(s);
    expectReadout(s, 56, attrLow12(s.docs().cellSet.cells[56].attr));
}

TEST(MapCellWindow, AFrameLeftPastASmallBankShowsABlankReadout) {
    Scenario s{"project", withFullCellSize<1016>};   // the part bank holds 8 cells
    OPEN_MAP_SCREEN(s);
    pick(s, {2, 5}, {2, 5});
    expectReadout(s, 42, 0);
    clickBank(s);   // the frame now lies on position (2, 5) of a one-row list
    expectReadout(s, -1, 0);
    headlessLoseSurfaces();
    s.frames(2);
    expectReadout(s, -1, 0);
}

}  // namespace
}  // namespace bf
