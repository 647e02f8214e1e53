// Reading town_map.txt and painting the grid from it.
#include "town_map.h"

#include <cstdlib>

namespace bf::demo {

// Returns the first ground line whose symbol is the letter at (x, y), so a duplicated letter takes
// its first definition. The result is null for an unknown letter or a square outside the area. The
// bounds come from areaWidth and areaHeight, not from the rows themselves.
const GroundKind* TownMap::groundAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= areaWidth || y >= areaHeight) return nullptr;
    char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    for (const GroundKind& g : ground)
        if (g.symbol == c) return &g;
    return nullptr;
}

// Adds to the map's vectors without clearing them, and a later area line overwrites an earlier
// one. Because the rows line reads areaHeight rows, the area must come before it. Every letter is
// checked against the ground lines only at the end, so ground lines may follow the rows.
bool readTownMap(const std::string& path, TownMap& map, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string at = path + ":" + std::to_string(i + 1) + ": ";
        // The ground letter itself may be '#', which would start a comment.
        if (lines[i].rfind("ground ", 0) == 0 && lines[i].size() > 8) {
            std::vector<std::string> rest = splitWords(lines[i].substr(8));
            if (rest.size() != 2 || lines[i][8] != ' ') {
                error = at + "expected: ground <letter> <kind> <height>";
                return false;
            }
            map.ground.push_back({lines[i][7], rest[0], std::atoi(rest[1].c_str())});
            continue;
        }
        std::vector<std::string> w = splitWords(lines[i]);
        if (w.empty()) continue;
        auto num = [&](std::size_t k) { return std::atoi(w[k].c_str()); };
        if (w[0] == "area" && w.size() == 5) {
            map.areaX = num(1);
            map.areaY = num(2);
            map.areaWidth = num(3);
            map.areaHeight = num(4);
            // The two-square border must also fit on the grid: for example, areaX 2 with width 10
            // needs 2 + 10 + 2 <= kMapSize.
            if (map.areaX < 2 || map.areaY < 2 || map.areaWidth < 1 || map.areaHeight < 1 ||
                map.areaX + map.areaWidth + 2 > kMapSize || map.areaY + map.areaHeight + 2 > kMapSize) {
                error = at + "the area and its border must lie on the grid";
                return false;
            }
        } else if (w[0] == "border" && w.size() == 2) {
            map.border = w[1];
        } else if (w[0] == "outrange" && w.size() == 2) {
            map.outRange = w[1];
        } else if (w[0] == "rows" && w.size() == 1) {
            // Rows are taken verbatim rather than split into words, so each must be exactly
            // areaWidth characters, blanks included. Before any area line, areaHeight is 0, no
            // rows are read and "end" must come next. The loop's own ++i then steps past "end".
            for (int r = 0; r < map.areaHeight; ++r) {
                ++i;
                if (i >= lines.size() || static_cast<int>(lines[i].size()) != map.areaWidth) {
                    error = path + ":" + std::to_string(i + 1) + ": a ground row must be the area's width";
                    return false;
                }
                map.rows.push_back(lines[i]);
            }
            ++i;
            if (i >= lines.size() || lines[i] != "end") {
                error = path + ":" + std::to_string(i + 1) + ": expected end after the rows";
                return false;
            }
        } else if (w[0] == "place" && w.size() == 4) {
            map.places.push_back({w[1], num(2), num(3)});
        } else if (w[0] == "marker" && w.size() == 4) {
            map.markers.push_back({num(1), num(2), num(3)});
        } else {
            error = at + "unknown line";
            return false;
        }
    }
    for (std::size_t r = 0; r < map.rows.size(); ++r)
        for (std::size_t c = 0; c < map.rows[r].size(); ++c)
            if (!map.groundAt(static_cast<int>(c), static_cast<int>(r))) {
                error = path + ": ground letter '" + std::string(1, map.rows[r][c]) + "' has no ground line";
                return false;
            }
    // This catches a file with no rows line at all; a short rows block has already failed above.
    if (static_cast<int>(map.rows.size()) != map.areaHeight) {
        error = path + ": the ground rows are missing";
        return false;
    }
    return true;
}

namespace {

// Ground that joins up with its neighbours: paths run onto the bridge and the
// square, water runs under the bridge. Squares beyond the area join up too, so
// a road that leaves the area has no kerb at the edge.
bool joins(const TownMap& map, const std::string& kind, int x, int y) {
    // A square outside the area counts as joining, so ground running off the edge gets no edge
    // cell there.
    const GroundKind* g = map.groundAt(x, y);
    if (!g) return true;
    if (g->kind == kind) return true;
    if (kind == "path") return g->kind == "bridge" || g->kind == "plaza";
    if (kind == "water") return g->kind == "bridge";
    return false;
}

// The edge, corner or inner-corner cell of a ground that joins its neighbours.
std::string edgeCell(const TownMap& map, const std::string& kind, int x, int y) {
    // Corners are tested before sides, and inner corners only when all four sides join. For
    // example, a path square with water to the north and grass to the west becomes path_nw. A
    // square whose four sides join but whose south-east diagonal does not becomes path_ise.
    bool n = joins(map, kind, x, y - 1), s = joins(map, kind, x, y + 1);
    bool w = joins(map, kind, x - 1, y), e = joins(map, kind, x + 1, y);
    if (!n && !w) return kind + "_nw";
    if (!n && !e) return kind + "_ne";
    if (!s && !w) return kind + "_sw";
    if (!s && !e) return kind + "_se";
    if (!n) return kind + "_n";
    if (!s) return kind + "_s";
    if (!w) return kind + "_w";
    if (!e) return kind + "_e";
    if (!joins(map, kind, x - 1, y - 1)) return kind + "_inw";
    if (!joins(map, kind, x + 1, y - 1)) return kind + "_ine";
    if (!joins(map, kind, x - 1, y + 1)) return kind + "_isw";
    if (!joins(map, kind, x + 1, y + 1)) return kind + "_ise";
    return kind;
}

// The square must be inside the area with a known letter, since groundAt's result is dereferenced.
std::string groundCell(const TownMap& map, int x, int y) {
    const GroundKind& g = *map.groundAt(x, y);
    if (g.kind == "grass") {
        // A fixed scatter of tufts and pebbles, so the meadow is not a wallpaper.
        unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        h ^= h >> 15;
        unsigned pick = h % 10;
        return pick < 7 ? "grass" : pick < 9 ? "grass_tuft" : "grass_stones";
    }
    if (g.kind == "path" || g.kind == "water" || g.kind == "plaza") return edgeCell(map, g.kind, x, y);
    // The top square of a bridge column takes bridge@0,0 and every square below a bridge square
    // takes bridge@0,1.
    if (g.kind == "bridge") {
        const GroundKind* above = map.groundAt(x, y - 1);
        return above && above->kind == "bridge" ? "bridge@0,1" : "bridge@0,0";
    }
    if (g.kind == "fence") {
        auto fence = [&](int fx, int fy) {
            const GroundKind* f = map.groundAt(fx, fy);
            return f && f->kind == "fence";
        };
        // Fence neighbours only to the left or right give fence_h, and only above or below give
        // fence_v; both, or none, give a post.
        bool across = fence(x - 1, y) || fence(x + 1, y);
        bool down = fence(x, y - 1) || fence(x, y + 1);
        if (across && !down) return "fence_h";
        if (down && !across) return "fence_v";
        return "fence_post";
    }
    // Other kinds, such as tall_grass or a plain cell name, are used directly as the cell's name.
    return g.kind;
}

// gx and gy are grid coordinates. The square takes the cell's number and the ground's height; move
// values 1 and 2 become 1, and every other value becomes 0.
void setSquare(MapData& out, int gx, int gy, const CellDef& cell, int height) {
    MapSquare& sq = out.squares[gy][gx];
    sq.cell = static_cast<std::uint16_t>(cell.number);
    sq.height = static_cast<std::uint8_t>(height);
    // Blocked ground and water stop the walker; doors are walked into.
    sq.move = cell.move == 1 || cell.move == 2 ? 1 : 0;
}

// The cells of a 2x2 group at offsets 0..1.
bool groupCells(const CellBook& cells, const std::string& group, const CellDef* out[2][2], std::string& error) {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            out[y][x] = cells.find(group + "@" + std::to_string(x) + "," + std::to_string(y));
            if (!out[y][x] || out[y][x]->groupW != 2 || out[y][x]->groupH != 2) {
                error = group + " is not a 2x2 group";
                return false;
            }
        }
    return true;
}

}  // namespace

// The steps run in this order: ground, things placed over it, the border ring, the out-of-range
// block, the markers. The first failure returns with `out` partly painted.
bool buildTownMap(const TownMap& map, const CellBook& cells, MapData& out, std::string& error) {
    clearMap(out);
    out.areaX = static_cast<std::uint16_t>(map.areaX);
    out.areaY = static_cast<std::uint16_t>(map.areaY);
    out.areaWidth = static_cast<std::uint16_t>(map.areaWidth);
    out.areaHeight = static_cast<std::uint16_t>(map.areaHeight);

    for (int y = 0; y < map.areaHeight; ++y)
        for (int x = 0; x < map.areaWidth; ++x) {
            std::string name = groundCell(map, x, y);
            const CellDef* cell = cells.find(name);
            if (!cell) {
                error = "ground at " + std::to_string(x) + "," + std::to_string(y) + " needs cell " + name;
                return false;
            }
            setSquare(out, map.areaX + x, map.areaY + y, *cell, map.groundAt(x, y)->height);
        }

    // Things on the ground: each must stand on the ground its lower layer shows
    // and may not overlap another.
    std::vector<bool> taken(static_cast<std::size_t>(map.areaWidth * map.areaHeight), false);
    for (const Placement& p : map.places) {
        // A single-cell name is tried first, then the group's top-left cell. Its groupW and groupH
        // give the footprint: a 2x3 group "house" at 4,5 covers x 4..5 and y 5..7, and its
        // bottom-right cell is house@1,2.
        const CellDef* first = cells.find(p.what);
        if (!first) first = cells.find(p.what + "@0,0");
        if (!first) {
            error = "nothing called " + p.what + " to place";
            return false;
        }
        std::string where = p.what + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
        for (int by = 0; by < first->groupH; ++by)
            for (int bx = 0; bx < first->groupW; ++bx) {
                int x = p.x + bx, y = p.y + by;
                const CellDef* cell = first->groupW * first->groupH == 1
                                          ? first
                                          : cells.find(p.what + "@" + std::to_string(bx) + "," + std::to_string(by));
                const GroundKind* g = map.groundAt(x, y);
                if (!g) {
                    error = where + " reaches outside the area";
                    return false;
                }
                std::size_t k = static_cast<std::size_t>(y * map.areaWidth + x);
                if (taken[k]) {
                    error = where + " overlaps another thing";
                    return false;
                }
                taken[k] = true;
                const std::string& lower = cell->lower.tile;
                // Only lower layers of grass or plaza must match the ground under them; other
                // lower layers are not checked. The square keeps the ground's height.
                if ((lower == "grass" || lower == "plaza") && g->kind != lower) {
                    error = where + " stands on " + g->kind + ", not " + lower;
                    return false;
                }
                setSquare(out, map.areaX + x, map.areaY + y, *cell, g->height);
            }
    }

    // The woods around the area, and the same woods as the out-of-range block.
    const CellDef* border[2][2];
    const CellDef* range[2][2];
    if (!groupCells(cells, map.border, border, error) || !groupCells(cells, map.outRange, range, error))
        return false;
    // The ring is two squares wide around the area, all at height 2. The group cell follows the
    // parity of the offset from the area's corner, so the 2x2 pattern lines up with it. At gx =
    // areaX - 2 the offset is -2 and -2 & 1 = 0; at areaX - 1 it is -1 and -1 & 1 = 1.
    for (int gy = map.areaY - 2; gy < map.areaY + map.areaHeight + 2; ++gy)
        for (int gx = map.areaX - 2; gx < map.areaX + map.areaWidth + 2; ++gx) {
            bool inside = gx >= map.areaX && gx < map.areaX + map.areaWidth && gy >= map.areaY &&
                          gy < map.areaY + map.areaHeight;
            if (!inside)
                setSquare(out, gx, gy, *border[(gy - map.areaY) & 1][(gx - map.areaX) & 1], 2);
        }
    // The out-of-range block tiles the range group by the parity of row and column.
    for (int r = 0; r < kOutRangeSize; ++r)
        for (int c = 0; c < kOutRangeSize; ++c)
            out.outRangeCells[r][c] = static_cast<std::uint16_t>(range[r & 1][c & 1]->number);

    if (map.markers.size() > static_cast<std::size_t>(kMarkerCount)) {
        error = "at most sixteen markers";
        return false;
    }
    for (std::size_t i = 0; i < map.markers.size(); ++i) {
        const MarkerDef& m = map.markers[i];
        // The marker's kind must be 0..3 and its square inside the area. It is stored in grid
        // coordinates, with 1 in its last member.
        if (m.kind < 0 || m.kind > 3 || !map.groundAt(m.x, m.y)) {
            error = "marker " + std::to_string(i) + ": kind 0..3 inside the area";
            return false;
        }
        out.markers[i] = {static_cast<std::uint16_t>(map.areaX + m.x), static_cast<std::uint16_t>(map.areaY + m.y),
                          static_cast<std::uint8_t>(m.kind), 1};
    }
    return true;
}

}  // namespace bf::demo
