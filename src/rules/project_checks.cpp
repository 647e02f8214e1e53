// The project checks, one function per group, each appending its findings in
// the order of the records and squares it visits, so the same files always
// give the same list.
#include "rules/project_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "document/definitions.h"
#include "rules/ground.h"

namespace bf {

namespace {

constexpr const char* kKindNames[kFindingKindCount] = {
    "unreachable",  "cannot-leave", "outside-area", "outside-grid",    "same-square",  "no-cell",  "option-past-list",
    "not-a-number", "unterminated", "missing-picture", "bad-alias", "area-past-grid", "empty-cell", "char-past-bank",
    "merge-conflict",
};

constexpr const char* kSxyKindNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};

std::string format(const char* pattern, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// A field's text as the file holds it, up to its terminator or its 64th byte;
// bytes that are not printable ASCII are shown as \xNN.
std::string shownText(const char* field) {
    std::string out;
    for (std::size_t i = 0; i < kSxyFieldSize && field[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') out += static_cast<char>(c);
        else out += format("\\x%02x", c);
    }
    return out;
}

bool terminated(const char* field) { return std::memchr(field, '\0', kSxyFieldSize) != nullptr; }

struct Checker {
    const ProjectCheckInput& input;
    const MapData& map;
    ProjectCheckResult& result;

    void add(FindingKind kind, FindingFile file, int x, int y, std::string what) {
        result.findings.push_back({kind, file, x, y, std::move(what)});
    }

    // "EXIT 2 (HALL)": the kind, the place in the table, and field 0 when it is
    // an upper-case name (the symbol a field object or an exit is known by).
    std::string eventName(SxyKind kind, int index, const SxyRecord& record) const {
        std::string name = format("%s %d", kSxyKindNames[kind], index);
        const SxyFieldDef& def = fieldDef(sectionOf(kind, record), 0);
        if (def.type == B_MOJI && record.fields[0][0] != '\0') name += " (" + shownText(record.fields[0]) + ")";
        return name;
    }

    bool isAlias(SxyKind kind, const SxyRecord& record) const { return kind == SXY_OBJ && objAlias(record) != 0; }

    bool insideArea(int x, int y) const {
        return x >= map.areaX && x < map.areaX + map.areaWidth && y >= map.areaY && y < map.areaY + map.areaHeight;
    }

    template <typename Visit>
    void forEachEvent(Visit&& visit) const {
        if (!input.events) return;
        for (int k = 0; k < kSxyKindCount; ++k) {
            const SxyKind kind = static_cast<SxyKind>(k);
            for (int i = 0; i < kSxyRecordCount; ++i) {
                const SxyRecord& record = input.events->tables[k].records[i];
                if (sxyRecordUsed(kind, record)) visit(kind, i, record);
            }
        }
    }

    // --- the map ---------------------------------------------------------

    void checkArea() {
        if (map.areaX + map.areaWidth > kMapSize || map.areaY + map.areaHeight > kMapSize)
            add(FindingKind::AreaPastGrid, FindingFile::Map, map.areaX, map.areaY,
                format("the map area (%d,%d, %d x %d squares) passes the edge of the %d x %d grid", map.areaX,
                       map.areaY, map.areaWidth, map.areaHeight, kMapSize, kMapSize));
    }

    struct CellUse {
        int x = -1, y = -1;
        int squares = 0;
        bool outRange = false;
    };

    void checkCells() {
        std::vector<CellUse> uses(kCellCount);
        const int right = std::min<int>(map.areaX + map.areaWidth, kMapSize);
        const int bottom = std::min<int>(map.areaY + map.areaHeight, kMapSize);
        for (int y = map.areaY; y < bottom; ++y)
            for (int x = map.areaX; x < right; ++x) {
                const int cell = map.squares[y][x].cell & (kCellCount - 1);
                if (cell == 0) continue;
                CellUse& use = uses[cell];
                if (use.squares++ == 0) use.x = x, use.y = y;
            }
        for (const auto& row : map.outRangeCells)
            for (std::uint16_t cell : row)
                if (cell != 0 && cell < kCellCount && uses[cell].squares == 0) {
                    uses[cell].outRange = true;
                    uses[cell].x = map.areaX, uses[cell].y = map.areaY;
                }
        const CellSet& cells = documents().cellSet;
        for (int cell = 1; cell < kCellCount; ++cell) {
            const CellUse& use = uses[cell];
            if (use.squares == 0 && !use.outRange) continue;
            const std::string where = use.squares > 0 ? format("%d square%s of the area", use.squares,
                                                               use.squares == 1 ? "" : "s")
                                                      : std::string("the out-range block");
            if (cellIsEmpty(cells.cells[cell])) {
                add(FindingKind::EmptyCell, FindingFile::Map, use.x, use.y,
                    format("cell %d is empty in the cell files but %s use%s it", cell, where.c_str(),
                           use.squares == 1 || use.outRange ? "s" : ""));
                continue;
            }
            if (cell >= input.fullCellSize) continue;
            for (const CharEntry& entry : cells.cells[cell].entries)
                if (entry.charNo >= input.fullCharSize) {
                    add(FindingKind::CharPastBank, FindingFile::Map, use.x, use.y,
                        format("cell %d of the full bank uses char %d, past the full char bank (chars 0..%d)",
                               cell, entry.charNo, input.fullCharSize - 1));
                    break;
                }
        }
    }

    // --- placement -------------------------------------------------------

    void checkPlacement() {
        std::unordered_map<std::uint32_t, int> taken[kSxyKindCount];
        forEachEvent([&](SxyKind kind, int i, const SxyRecord& r) {
            const std::string name = eventName(kind, i, r);
            if (!onMapGrid(r.x, r.y)) {
                add(FindingKind::OutsideGrid, FindingFile::Events, r.x, r.y,
                    format("%s lies outside the %d x %d grid", name.c_str(), kMapSize, kMapSize));
                return;
            }
            if (isAlias(kind, r)) return;  // an alias stands outside on purpose
            if (!insideArea(r.x, r.y))
                add(FindingKind::OutsideArea, FindingFile::Events, r.x, r.y,
                    format("%s lies outside the map area (%d,%d, %d x %d squares)", name.c_str(), map.areaX,
                           map.areaY, map.areaWidth, map.areaHeight));
            const auto [first, fresh] = taken[kind].try_emplace(static_cast<std::uint32_t>(r.y) * kMapSize + r.x, i);
            if (!fresh)
                add(FindingKind::SameSquare, FindingFile::Events, r.x, r.y,
                    format("%s stands on the same square as %s %d", name.c_str(), kSxyKindNames[kind],
                           first->second));
            if (map.squares[r.y][r.x].cell == 0)
                add(FindingKind::NoCell, FindingFile::Events, r.x, r.y,
                    format("%s stands on a square with no cell", name.c_str()));
        });
    }

    // --- definitions -----------------------------------------------------

    static bool isNumber(const char* text, std::uint8_t type) {
        std::size_t i = 0;
        if (type == NUMBER10 && text[0] == '-') i = 1;
        const std::size_t first = i;
        for (; i < kSxyFieldSize && text[i] != '\0'; ++i) {
            const char c = text[i];
            const bool digit = c >= '0' && c <= '9';
            const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!digit && !(type == NUMBER16 && hex)) return false;
        }
        return i > first && i < kSxyFieldSize;
    }

    void checkFields(SxyKind kind, int i, const SxyRecord& r) {
        const SxySection section = sectionOf(kind, r);
        const int defined = sxyDefinitions().fieldCounts[section];
        for (int f = 0; f < kSxyFieldCount; ++f) {
            const char* text = r.fields[f];
            const SxyFieldDef& def = fieldDef(section, f);
            std::string field = format("%s field %d", eventName(kind, i, r).c_str(), f);
            if (def.name[0]) {
                field += ' ';
                field += fieldComment(def);
            }
            if (!terminated(text)) {
                add(FindingKind::Unterminated, FindingFile::Events, r.x, r.y,
                    format("%s: the text has no terminating zero within its %d bytes", field.c_str(), kSxyFieldSize));
                continue;
            }
            if (f >= defined || def.type == DUMMY) continue;
            const int index = static_cast<unsigned char>(text[0]);
            if (def.type == SELECT) {
                const int count = def.options ? def.options->count : 0;
                if (index >= count)
                    add(FindingKind::OptionPastList, FindingFile::Events, r.x, r.y,
                        format("%s: option %d is past the end of its list of %d option%s", field.c_str(), index,
                               count, count == 1 ? "" : "s"));
            } else if ((def.type == NUMBER10 || def.type == NUMBER16) && !isNumber(text, def.type)) {
                add(FindingKind::NotANumber, FindingFile::Events, r.x, r.y,
                    format("%s: \"%s\" is not a %s number", field.c_str(), shownText(text).c_str(),
                           def.type == NUMBER10 ? "decimal" : "hexadecimal"));
            }
            if (kind == SXY_OBJ && def.special == SPECIAL_CHAR) checkPicture(r, field, index);
        }
    }

    void checkPicture(const SxyRecord& r, const std::string& field, int entry) {
        const ObjCharEntry& object = objCharTable().entries[entry];
        if (!object.used)
            add(FindingKind::MissingPicture, FindingFile::Events, r.x, r.y,
                format("%s: object picture %d is not listed in obj_char/char_file.c", field.c_str(), entry));
        else if (input.pictureExists && !input.pictureExists(entry))
            add(FindingKind::MissingPicture, FindingFile::Events, r.x, r.y,
                format("%s: object picture %d (%s) cannot be read", field.c_str(), entry, object.path));
    }

    void checkDefinitions() {
        forEachEvent([&](SxyKind kind, int i, const SxyRecord& r) {
            if (kind == SXY_OBJ && objAlias(r) > 1)
                add(FindingKind::BadAlias, FindingFile::Events, r.x, r.y,
                    format("%s has alias %d; only 0 (an object) and 1 (an alias) have a meaning",
                           eventName(kind, i, r).c_str(), objAlias(r)));
            checkFields(kind, i, r);
        });
    }

    // --- reachability ----------------------------------------------------

    WalkBounds areaBounds() const {
        const int left = std::min<int>(map.areaX, kMapSize), top = std::min<int>(map.areaY, kMapSize);
        return {left, top, std::min<int>(map.areaWidth, kMapSize - left), std::min<int>(map.areaHeight, kMapSize - top)};
    }

    bool reachedBeside(int x, int y) const {
        const Reach& reach = result.reach;
        return reach.squareReached(x, y - 1) || reach.squareReached(x, y + 1) || reach.squareReached(x - 1, y) ||
               reach.squareReached(x + 1, y);
    }

    void checkReach() {
        std::vector<ReachStart> starts;
        std::vector<int> exitOfStart;
        const WalkBounds bounds = areaBounds();
        if (input.events)
            for (int i = 0; i < kSxyRecordCount; ++i) {
                const SxyRecord& r = input.events->tables[SXY_EXIT].records[i];
                if (!sxyRecordUsed(SXY_EXIT, r) || !onMapGrid(r.x, r.y) || !insideArea(r.x, r.y)) continue;
                starts.push_back({r.x, r.y});
                exitOfStart.push_back(i);
            }
        result.reach = walkFromStarts(kDocumentGround, bounds, starts);
        if (starts.empty()) return;  // nothing to enter the map by: nothing to measure from
        const Reach& reach = result.reach;
        for (std::size_t s = 0; s < starts.size(); ++s) {
            const int i = exitOfStart[s];
            const SxyRecord& r = input.events->tables[SXY_EXIT].records[i];
            if (!reach.canLeave[s])
                add(FindingKind::CannotLeave, FindingFile::Events, r.x, r.y,
                    format("%s: a player arriving here cannot take a single step", eventName(SXY_EXIT, i, r).c_str()));
            if (starts.size() > 1 && !reach.reachedByOther[s])
                add(FindingKind::Unreachable, FindingFile::Events, r.x, r.y,
                    format("%s cannot be reached from any other exit", eventName(SXY_EXIT, i, r).c_str()));
        }
        forEachEvent([&](SxyKind kind, int i, const SxyRecord& r) {
            if (kind == SXY_EXIT || isAlias(kind, r) || !onMapGrid(r.x, r.y) || !insideArea(r.x, r.y)) return;
            if (kind == SXY_POS && !reach.squareReached(r.x, r.y))
                add(FindingKind::Unreachable, FindingFile::Events, r.x, r.y,
                    format("%s cannot be reached from any exit", eventName(kind, i, r).c_str()));
            if ((kind == SXY_BG || kind == SXY_OBJ) && !reachedBeside(r.x, r.y))
                add(FindingKind::Unreachable, FindingFile::Events, r.x, r.y,
                    format("%s has no square beside it that can be reached from an exit",
                           eventName(kind, i, r).c_str()));
        });
    }
};

}  // namespace

const char* findingKindName(FindingKind kind) { return kKindNames[static_cast<int>(kind)]; }

ProjectCheckResult checkProject(const ProjectCheckInput& input) {
    ProjectCheckResult result;
    Checker checker{input, documents().mapData, result};
    checker.checkArea();
    checker.checkCells();
    checker.checkPlacement();
    checker.checkDefinitions();
    checker.checkReach();
    return result;
}

}  // namespace bf
