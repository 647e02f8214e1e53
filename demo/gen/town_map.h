// The demo town's map (town_map.txt): the area, the ground painted one letter
// per square, the things placed on it and the markers, turned into MapData.
#pragma once
#include <string>
#include <vector>

#include "cell_defs.h"
#include "document/documents.h"

namespace bf::demo {

struct GroundKind {
    char symbol = 0;
    std::string kind;   // grass, tall_grass, path, water, plaza, bridge, fence, or a cell name
    int height = 0;
};

struct Placement {
    std::string what;   // a group or a single cell
    int x = 0, y = 0;   // area coordinates of its top-left square
};

struct MarkerDef {
    int kind = 0, x = 0, y = 0;
};

struct TownMap {
    int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    std::string border, outRange;   // 2x2 groups
    std::vector<GroundKind> ground;
    std::vector<std::string> rows;  // areaHeight rows of areaWidth letters
    std::vector<Placement> places;
    std::vector<MarkerDef> markers;
    const GroundKind* groundAt(int x, int y) const;   // null outside the area
};

bool readTownMap(const std::string& path, TownMap& map, std::string& error);

// Paints `out` (cleared first) from the map and the numbered cells.
bool buildTownMap(const TownMap& map, const CellBook& cells, MapData& out, std::string& error);

}  // namespace bf::demo
