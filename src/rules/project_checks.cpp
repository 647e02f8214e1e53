// The project checks, one function per group, each appending its findings in
// the order of the records and squares it visits, so the same files always
// give the same list.
#include "rules/project_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "document/definitions.h"
#include "platform/messages.h"
#include "rules/ground.h"

namespace bf {

namespace {

// The names follow FindingKind's order, because findingKindName indexes this array by the enum's
// value; a new kind needs its name added at the same position.
constexpr const char* kKindNames[kFindingKindCount] = {
    "unreachable",  "cannot-leave", "outside-area", "outside-grid",    "same-square",  "no-cell",  "option-past-list",
    "not-a-number", "unterminated", "missing-picture", "bad-alias", "area-past-grid", "empty-cell", "char-past-bank",
    "merge-conflict",
    "height-mismatch",
};

// Indexed by SxyKind's value in eventName and in the same-square message, so the order must match
// that enum.
constexpr const char* kSxyKindNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};

// Output longer than 511 characters is cut short, and snprintf still ends the buffer with a zero.
std::string format(const char* pattern, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// A field's text as the file holds it, up to its terminator or its 64th byte;
// bytes that are not printable ASCII are shown as \xNN.
std::string shownText(const char* field) {
    std::string out;
    // The loop stops at kSxyFieldSize as well as at the zero, so a field without a terminator is
    // never read past its end.
    for (std::size_t i = 0; i < kSxyFieldSize && field[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        // The backslash is escaped too, so a literal backslash cannot pass for an escape: byte
        // 0x5C shows as \x5c and 0xE3 as \xe3.
        if (c >= 0x20 && c < 0x7F && c != '\\') out += static_cast<char>(c);
        else out += format("\\x%02x", c);
    }
    return out;
}

// True when a zero byte lies anywhere within the field's kSxyFieldSize bytes.
bool terminated(const char* field) { return std::memchr(field, '\0', kSxyFieldSize) != nullptr; }

// Holds references to the input, the map and the result, so it must not outlive them; every check
// appends to result.findings, and checkReach also fills result.reach.
struct Checker {
    const ProjectCheckInput& input;
    const MapData& map;
    ProjectCheckResult& result;

    // Findings are kept in call order, and nothing merges duplicates.
    void add(FindingKind kind, FindingFile file, int x, int y, std::string what) {
        result.findings.push_back({kind, file, x, y, std::move(what)});
    }

    // "EXIT 2 (HALL)": the kind, the place in the table, and field 0 when it is
    // an upper-case name (the symbol a field object or an exit is known by).
    std::string eventName(SxyKind kind, int index, const SxyRecord& record) const {
        std::string name = format("%s %d", kSxyKindNames[kind], index);
        // Field 0 is looked up in the record's own section; the name is added only for a B_MOJI
        // field that is not empty.
        const SxyFieldDef& def = fieldDef(sectionOf(kind, record), 0);
        if (def.type == B_MOJI && record.fields[0][0] != '\0') name += " (" + shownText(record.fields[0]) + ")";
        return name;
    }

    // Any nonzero alias counts here, values above 1 included; checkDefinitions reports those
    // separately as BadAlias.
    bool isAlias(SxyKind kind, const SxyRecord& record) const { return kind == SXY_OBJ && objAlias(record) != 0; }

    // The area is half-open: an area at x 10 with width 5 covers columns 10 to 14.
    bool insideArea(int x, int y) const {
        return x >= map.areaX && x < map.areaX + map.areaWidth && y >= map.areaY && y < map.areaY + map.areaHeight;
    }

    template <typename Visit>
    void forEachEvent(Visit&& visit) const {
        // Without an event file nothing is visited. Otherwise records arrive kind by kind, each
        // kind in table order, and unused records are skipped.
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
        // The area's end is compared with the grid size. For example, an area at column 5 with
        // width 10 ends at 15, and it is reported only if 15 exceeds kMapSize.
        if (map.areaX + map.areaWidth > kMapSize || map.areaY + map.areaHeight > kMapSize)
            add(FindingKind::AreaPastGrid, FindingFile::Map, map.areaX, map.areaY,
                formatText(tr("マップエリア（%d,%d、%d×%d マス）が %d×%d のグリッドの端を越えています"), map.areaX,
                           map.areaY, map.areaWidth, map.areaHeight, kMapSize, kMapSize));
    }

    // For one cell number: the first area square that uses it, how many area squares use it, and
    // whether it appears only in the out-of-range blocks.
    struct CellUse {
        int x = -1, y = -1;
        int squares = 0;
        bool outRange = false;
    };

    void checkCells() {
        std::vector<CellUse> uses(kCellCount);
        // The scan is clipped to the grid, so an area running past the edge (already reported by
        // checkArea) is read only where it lies on the grid.
        const int right = std::min<int>(map.areaX + map.areaWidth, kMapSize);
        const int bottom = std::min<int>(map.areaY + map.areaHeight, kMapSize);
        for (int y = map.areaY; y < bottom; ++y)
            for (int x = map.areaX; x < right; ++x) {
                const int cell = map.squares[y][x].cell & (kCellCount - 1);
                // Cell 0 marks a square without a cell and is not counted.
                if (cell == 0) continue;
                CellUse& use = uses[cell];
                // The post-increment is 0 only on the first use, so that square becomes the one
                // the finding points to; later squares only add to the count.
                if (use.squares++ == 0) use.x = x, use.y = y;
            }
        // A cell counts here only if the area does not use it. Having no square of its own, it
        // points to the area's top-left corner.
        for (const auto& row : map.outRangeCells)
            for (std::uint16_t cell : row)
                if (cell != 0 && cell < kCellCount && uses[cell].squares == 0) {
                    uses[cell].outRange = true;
                    uses[cell].x = map.areaX, uses[cell].y = map.areaY;
                }
        // The cells come from the live documents, not from the input.
        const CellSet& cells = documents().cellSet;
        for (int cell = 1; cell < kCellCount; ++cell) {
            const CellUse& use = uses[cell];
            if (use.squares == 0 && !use.outRange) continue;
            if (cellIsEmpty(cells.cells[cell])) {
                add(FindingKind::EmptyCell, FindingFile::Map, use.x, use.y,
                    use.squares > 0
                        ? formatText(tr("セル %d はセルファイルでは空ですが、エリアの %d マスで使われています"), cell,
                                     use.squares)
                        : formatText(tr("セル %d はセルファイルでは空ですが、範囲外ブロックで使われています"), cell));
                // An empty cell has no chars to check, so the bank check is skipped.
                continue;
            }
            // Only cells below fullCellSize are checked against the full char bank, and each gets
            // one finding at its first char past the bank.
            if (cell >= input.fullCellSize) continue;
            for (const CharEntry& entry : cells.cells[cell].entries)
                if (entry.charNo >= input.fullCharSize) {
                    add(FindingKind::CharPastBank, FindingFile::Map, use.x, use.y,
                        formatText(tr("常駐セル %d がキャラ %d を使っていますが、常駐キャラの範囲（0～%d）を越えています"),
                                   cell, entry.charNo, input.fullCharSize - 1));
                    break;
                }
        }
    }

    // --- placement -------------------------------------------------------

    void checkPlacement() {
        // One map per kind, keyed by y * kMapSize + x and holding the first record index, so
        // events of different kinds may share a square without a finding.
        std::unordered_map<std::uint32_t, int> taken[kSxyKindCount];
        forEachEvent([&](SxyKind kind, int i, const SxyRecord& r) {
            const std::string name = eventName(kind, i, r);
            if (!onMapGrid(r.x, r.y)) {
                add(FindingKind::OutsideGrid, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s が %d×%d のグリッドの外にあります"), name.c_str(), kMapSize, kMapSize));
                // An off-grid event is reported once; returning here keeps the lookups below from
                // indexing squares outside the grid.
                return;
            }
            // An alias skips the area, same-square and no-cell checks alike.
            if (isAlias(kind, r)) return;  // an alias stands outside on purpose
            if (!insideArea(r.x, r.y))
                add(FindingKind::OutsideArea, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s がマップエリア（%d,%d、%d×%d マス）の外にあります"), name.c_str(), map.areaX,
                               map.areaY, map.areaWidth, map.areaHeight));
            // try_emplace keeps the first holder. If POS 3 and POS 7 share a square, POS 7 is
            // reported as being on the same square as POS 3.
            const auto [first, fresh] = taken[kind].try_emplace(static_cast<std::uint32_t>(r.y) * kMapSize + r.x, i);
            if (!fresh)
                add(FindingKind::SameSquare, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s が %s %d と同じマスにあります"), name.c_str(), kSxyKindNames[kind],
                               first->second));
            if (map.squares[r.y][r.x].cell == 0)
                add(FindingKind::NoCell, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s がセルのないマスにあります"), name.c_str()));
        });
    }

    // --- definitions -----------------------------------------------------

    static bool isNumber(const char* text, std::uint8_t type) {
        // NUMBER10 allows one leading minus sign, and NUMBER16 also allows a to f in either case.
        std::size_t i = 0;
        if (type == NUMBER10 && text[0] == '-') i = 1;
        const std::size_t first = i;
        for (; i < kSxyFieldSize && text[i] != '\0'; ++i) {
            const char c = text[i];
            const bool digit = c >= '0' && c <= '9';
            const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!digit && !(type == NUMBER16 && hex)) return false;
        }
        // At least one digit must follow the sign, and the zero must come before the field's last
        // byte. So "" and "-" fail; "1a" fails as NUMBER10 and passes as NUMBER16.
        return i > first && i < kSxyFieldSize;
    }

    void checkFields(SxyKind kind, int i, const SxyRecord& r) {
        const SxySection section = sectionOf(kind, r);
        // Fields past the section's defined count get only the terminator check.
        const int defined = sxyDefinitions().fieldCounts[section];
        for (int f = 0; f < kSxyFieldCount; ++f) {
            const char* text = r.fields[f];
            const SxyFieldDef& def = fieldDef(section, f);
            std::string field = formatText(tr("%s のフィールド %d"), eventName(kind, i, r).c_str(), f);
            if (def.name[0]) {
                field += ' ';
                field += fieldComment(def);
            }
            if (!terminated(text)) {
                add(FindingKind::Unterminated, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s: 文字列が %d バイト以内で終わっていません（終端の 0 がありません）"), field.c_str(),
                               kSxyFieldSize));
                continue;
            }
            if (f >= defined || def.type == DUMMY) continue;
            // A SELECT value and an object picture number are both read from the field's first
            // byte, taken as unsigned. For example, byte 3 with 2 options is past the list.
            const int index = static_cast<unsigned char>(text[0]);
            if (def.type == SELECT) {
                const int count = def.options ? def.options->count : 0;
                if (index >= count)
                    add(FindingKind::OptionPastList, FindingFile::Events, r.x, r.y,
                        formatText(tr("%s: 選択肢 %d が選択肢の範囲（%d 個）を越えています"), field.c_str(), index,
                                   count));
            } else if ((def.type == NUMBER10 || def.type == NUMBER16) && !isNumber(text, def.type)) {
                add(FindingKind::NotANumber, FindingFile::Events, r.x, r.y,
                    formatText(def.type == NUMBER10 ? tr("%s: \"%s\" は10進数ではありません")
                                                    : tr("%s: \"%s\" は16進数ではありません"),
                               field.c_str(), shownText(text).c_str()));
            } else if (def.special == SPECIAL_HEIGHT && (def.type == NUMBER10 || def.type == NUMBER16)) {
                // Through the else-if chain, the height is parsed only after isNumber has accepted
                // the text in the field's base.
                checkHeight(kind, r, field, std::strtol(text, nullptr, def.type == NUMBER10 ? 10 : 16));
            }
            // This sits outside the type chain, so an OBJ's CHAR field gets its picture checked
            // whatever else was reported for it.
            if (kind == SXY_OBJ && def.special == SPECIAL_CHAR) checkPicture(r, field, index);
        }
    }

    // The height an event was given (filled from the ground when it was
    // placed) against the ground it stands on now; an alias stands outside
    // the map on purpose and is not compared.
    void checkHeight(SxyKind kind, const SxyRecord& r, const std::string& field, long height) {
        if (isAlias(kind, r) || !onMapGrid(r.x, r.y)) return;
        const int ground = groundHeightAt(map, r.x, r.y);
        if (height != ground)
            add(FindingKind::HeightMismatch, FindingFile::Events, r.x, r.y,
                formatText(tr("%s: 高さ %ld ですが、ここの地面の高さは %d です"), field.c_str(), height, ground));
    }

    void checkPicture(const SxyRecord& r, const std::string& field, int entry) {
        const ObjCharEntry& object = objCharTable().entries[entry];
        // An unlisted entry is reported without asking pictureExists. A listed one is reported
        // only when pictureExists is set and says the picture cannot be read; the message then
        // names its path.
        if (!object.used)
            add(FindingKind::MissingPicture, FindingFile::Events, r.x, r.y,
                formatText(tr("%s: OBJ の画像 %d が obj_char/char_file.c にありません"), field.c_str(), entry));
        else if (input.pictureExists && !input.pictureExists(entry))
            add(FindingKind::MissingPicture, FindingFile::Events, r.x, r.y,
                formatText(tr("%s: OBJ の画像 %d（%s）を読み込めません"), field.c_str(), entry, object.path));
    }

    void checkDefinitions() {
        forEachEvent([&](SxyKind kind, int i, const SxyRecord& r) {
            // Alias values above 1 are flagged, and the record's fields are still checked.
            if (kind == SXY_OBJ && objAlias(r) > 1)
                add(FindingKind::BadAlias, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s の alias が %d です。意味を持つのは 0（OBJ）と 1（エイリアス）だけです"),
                               eventName(kind, i, r).c_str(), objAlias(r)));
            checkFields(kind, i, r);
        });
    }

    // --- reachability ----------------------------------------------------

    WalkBounds areaBounds() const {
        // Both the origin and the size are clipped to the grid. An area starting 4 squares before
        // the edge with width 10 gets width 4, and one starting past the edge gets width 0.
        const int left = std::min<int>(map.areaX, kMapSize), top = std::min<int>(map.areaY, kMapSize);
        return {left, top, std::min<int>(map.areaWidth, kMapSize - left), std::min<int>(map.areaHeight, kMapSize - top)};
    }

    // Only the four squares that share an edge with this one count, not the diagonals.
    bool reachedBeside(int x, int y) const {
        const Reach& reach = result.reach;
        return reach.squareReached(x, y - 1) || reach.squareReached(x, y + 1) || reach.squareReached(x - 1, y) ||
               reach.squareReached(x + 1, y);
    }

    void checkReach() {
        // starts and exitOfStart run in parallel: start s came from exit record exitOfStart[s].
        std::vector<ReachStart> starts;
        std::vector<int> exitOfStart;
        const WalkBounds bounds = areaBounds();
        if (input.events)
            for (int i = 0; i < kSxyRecordCount; ++i) {
                const SxyRecord& r = input.events->tables[SXY_EXIT].records[i];
                // Only used exits on the grid and inside the area become starts.
                if (!sxyRecordUsed(SXY_EXIT, r) || !onMapGrid(r.x, r.y) || !insideArea(r.x, r.y)) continue;
                starts.push_back({r.x, r.y});
                exitOfStart.push_back(i);
            }
        // The walk runs even with no starts, so result.reach is always set.
        result.reach = walkFromStarts(kDocumentGround, bounds, starts);
        if (starts.empty()) return;  // nothing to enter the map by: nothing to measure from
        const Reach& reach = result.reach;
        for (std::size_t s = 0; s < starts.size(); ++s) {
            const int i = exitOfStart[s];
            const SxyRecord& r = input.events->tables[SXY_EXIT].records[i];
            if (!reach.canLeave[s])
                add(FindingKind::CannotLeave, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s: ここに着いたプレイヤーが一歩も動けません"), eventName(SXY_EXIT, i, r).c_str()));
            // With a single exit there is no other exit to arrive from, so Unreachable needs at
            // least two starts.
            if (starts.size() > 1 && !reach.reachedByOther[s])
                add(FindingKind::Unreachable, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s にはほかのどの出入口からもたどり着けません"), eventName(SXY_EXIT, i, r).c_str()));
        }
        forEachEvent([&](SxyKind kind, int i, const SxyRecord& r) {
            // Exits were measured above as starts; aliases and events outside the area are not
            // measured.
            if (kind == SXY_EXIT || isAlias(kind, r) || !onMapGrid(r.x, r.y) || !insideArea(r.x, r.y)) return;
            // A position event needs its own square reached, while background events and objects
            // need a reached square beside them.
            if (kind == SXY_POS && !reach.squareReached(r.x, r.y))
                add(FindingKind::Unreachable, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s にはどの出入口からもたどり着けません"), eventName(kind, i, r).c_str()));
            if ((kind == SXY_BG || kind == SXY_OBJ) && !reachedBeside(r.x, r.y))
                add(FindingKind::Unreachable, FindingFile::Events, r.x, r.y,
                    formatText(tr("%s の隣に、出入口からたどり着けるマスがありません"), eventName(kind, i, r).c_str()));
        });
    }
};

}  // namespace

const char* findingKindName(FindingKind kind) { return kKindNames[static_cast<int>(kind)]; }

// The order of these calls fixes the order of the findings: area, cells, placement, definitions,
// then reachability.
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
