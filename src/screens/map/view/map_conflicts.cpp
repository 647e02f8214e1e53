// The merge's conflict list over the map view, and its message for events.
#include "screens/map/view/map_conflicts.h"

#include <algorithm>
#include <cstdio>

#include "document/commands.h"
#include "document/documents.h"
#include "document/file_io.h"
#include "document/file_merge.h"
#include "document/project_lock.h"
#include "document/system_file.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "render/controls.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/screen_glue.h"
#include "shell/shell_state.h"

namespace bf {

namespace {

MapConflictState gConflicts;

// The status sits on the title row, right of the file name field.
constexpr int kStatusX = 392, kStatusY = 0, kStatusGlyphs = 14;

bool showing() { return currentScreenNumber() != kCellScreen; }

bool readList(const char* documentPath, std::string& listPath, std::string& text) {
    if (documentPath[0] == '\0') return false;
    listPath = conflictListPath(documentPath);   // a slot holds the path as it opens
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(listPath.c_str(), bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

void mapLoaded() {
    resetMapConflicts();
    std::string text;
    if (!readList(systemConfig().mapFile, gConflicts.listPath, text)) {
        gConflicts.listPath.clear();
        return;
    }
    const MapData& map = documents().mapData;
    for (const ConflictSquare& at : conflictSquaresOfList(text))
        gConflicts.squares.push_back({static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y),
                                      packMapSquare(map.squares[at.y][at.x]), false});
    gConflicts.left = static_cast<int>(gConflicts.squares.size());
    // A list that names no square (header fields or markers only) is shown
    // until it is dropped with F4.
    if (!showing()) return;
    drawMapConflictStatus();
    refreshMapView();
}

void sxyLoaded() {
    std::string listPath, text;
    if (!readList(systemConfig().sxyFile, listPath, text)) return;
    // The records, one a line; a long list is cut after twenty.
    std::string shown = tr(kEventConflictIntro);
    int lines = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (++lines <= 20) shown.append("\n").append(text, at, end - at);
        at = end + 1;
    }
    if (lines > 20) shown.append("\n... (").append(std::to_string(lines)).append(")");
    shown.append("\n").append(listPath);
    platform().messageBox(tr(kEventConflictTitle), shown.c_str(), MessageKind::Warning);
}

// The list is done with: its file goes (a read-only editor leaves it to the
// editor that has the project).
void dropList() {
    if (!projectLock().readOnly) std::remove(gConflicts.listPath.c_str());
    resetMapConflicts();
    if (!showing()) return;
    drawMapConflictStatus();
    refreshMapView();
}

// The frames go on the upper map plane, which every redraw of a square
// clears: a refresh of the view draws them anew where the squares now are, and
// a resolved square's frame goes with the redraw that shows its new cell. The
// frame leaves out the square's last column and row, where the grid lies.
void drawFrames() {
    if (gConflicts.left == 0) return;
    const MapViewState& view = mapView();
    const int size = mapCellSize(view.zoomShift);
    const int columns = mapVisibleColumns(view.zoomShift), rows = mapVisibleRows(view.zoomShift);
    const int line = size >= 8 ? 2 : 1;
    Surface& plane = surfaceSet().layerSurfaces[LayerBg1];
    for (const MapConflictSquare& s : gConflicts.squares) {
        const int vx = s.x - view.scrollX, vy = s.y - view.scrollY;
        if (s.resolved || vx < 0 || vy < 0 || vx >= columns || vy >= rows) continue;
        const int x = kMapViewX + vx * size, y = kMapViewY + vy * size;
        if (size <= 4) {
            fillRect(plane, kConflictFrameColour, x, y, size, size);
            continue;
        }
        const int side = size - 1;
        fillRect(plane, kConflictFrameColour, x, y, side, line);
        fillRect(plane, kConflictFrameColour, x, y + side - line, side, line);
        fillRect(plane, kConflictFrameColour, x, y, line, side);
        fillRect(plane, kConflictFrameColour, x + side - line, y, line, side);
    }
}

// True when an edit has resolved a square since the last look.
bool noteEdits() {
    const MapData& map = documents().mapData;
    bool any = false;
    for (MapConflictSquare& s : gConflicts.squares) {
        if (s.resolved || packMapSquare(map.squares[s.y][s.x]) == s.word) continue;
        s.resolved = true;
        --gConflicts.left;
        any = true;
    }
    return any;
}

void stepToNext() {
    const int n = static_cast<int>(gConflicts.squares.size());
    for (int i = 1; i <= n; ++i) {
        const int at = (gConflicts.current + i) % n;
        const MapConflictSquare& s = gConflicts.squares[static_cast<std::size_t>(at)];
        if (s.resolved) continue;
        gConflicts.current = at;
        MapViewState& view = mapView();
        const int columns = mapVisibleColumns(view.zoomShift), rows = mapVisibleRows(view.zoomShift);
        view.scrollX = static_cast<std::uint16_t>(std::clamp(s.x - columns / 2, 0, mapMaxScrollX(view.zoomShift)));
        view.scrollY = static_cast<std::uint16_t>(std::clamp(s.y - rows / 2, 0, mapMaxScrollY(view.zoomShift)));
        placeThumbs();
        refreshMapView();
        return;
    }
}

}  // namespace

MapConflictState& mapConflicts() { return gConflicts; }
void resetMapConflicts() { gConflicts = MapConflictState{}; }

void drawMapConflictStatus() {
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    fillRect(overlay, 0x000000, kStatusX, kStatusY, 8 * kStatusGlyphs, 16);
    if (gConflicts.listPath.empty()) return;
    drawText(overlay, "CONFLICTS", kStatusX, kStatusY, 9, StyleRed);
    drawNumber(overlay, static_cast<std::uint16_t>(std::min(gConflicts.left, 9999)), 4, kStatusX + 80, kStatusY,
               StyleRed, NumberLeft);
}

void mapConflictTask(int) {
    if (gConflicts.listPath.empty()) return;
    if (noteEdits()) {
        if (gConflicts.left == 0 && !gConflicts.squares.empty()) {
            dropList();
            return;
        }
        drawMapConflictStatus();
        refreshMapView();
    }
    InputState& in = input();
    if (!in.keyDown) return;
    if (in.keyCode == kNextConflictKey) {
        in.keyDown = 0;
        stepToNext();
    } else if (in.keyCode == kDropConflictsKey) {
        in.keyDown = 0;
        dropList();
    }
}

void wireMapConflicts() {
    addMapOverlay(drawFrames);
    editorWiring().resetScreens.add(resetMapConflicts);
    DocumentHooks& docs = documentHooks();
    docs.mapLoaded.add(mapLoaded);
    docs.sxyLoaded.add(sxyLoaded);
    commandHooks().mapCleared.add(resetMapConflicts);
}

}  // namespace bf
