// The rules of placing events on the map; see event_placement.h.
#include "screens/events/event_placement.h"

#include <cstring>

#include "screens/events/event_editor.h"

namespace bf {
namespace {

// The area is half-open on both axes: with areaX 4 and areaWidth 10, x from 4 to 13 is inside and
// 14 is outside.
bool insideMapArea(const SxyRecord& record, const MapData& map) {
    const int x = record.x, y = record.y;
    return x >= map.areaX && x < map.areaX + map.areaWidth && y >= map.areaY && y < map.areaY + map.areaHeight;
}

}  // namespace

// Fields are scanned in index order, so the lowest matching index wins; callers must check for -1
// before using the result as an index.
int firstSpecialField(std::uint8_t section, SxySpecial special) {
    for (int f = 0; f < kSxyFieldCount; ++f)
        if (fieldDef(static_cast<SxySection>(section), f).special == special) return f;
    return -1;
}

int eventsAtSquare(int column, int row, std::uint8_t (&out)[256]) {
    // A square off the map finds no events and leaves `out` untouched.
    if (column < 0 || column >= kMapSize || row < 0 || row >= kMapSize) return 0;
    const SxyKind kind = tableOfSection(eventEditor().section);
    const SxyTable& table = documents().sxyData.tables[kind];
    int count = 0;
    for (int i = 0; i < kSxyRecordCount; ++i) {
        const SxyRecord& record = table.records[i];
        if (record.x == column && record.y == row && sxyRecordUsed(kind, record))
            out[count++] = static_cast<std::uint8_t>(i);
    }
    return count;
}

// The loop never takes the last entry as a match, so a current event that is last or absent wraps
// to the first: with {3, 7, 9}, current 7 gives 9, and 9 gives 3.
std::uint8_t nextEventOnSquare(const std::uint8_t* events, int count, std::uint8_t current) {
    for (int i = 0; i + 1 < count; ++i)
        if (events[i] == current) return events[i + 1];
    return events[0];
}

bool convertAtMapArea(SxyRecord& record, const MapData& map) {
    const bool alias = objAlias(record) != 0;
    // Only an ALIAS inside the area or an OBJ outside it converts; any other record is left as it
    // was.
    if (alias != insideMapArea(record, map)) return false;
    const std::uint8_t from = alias ? SECTION_ALIAS : SECTION_OBJ;
    const std::uint8_t to = alias ? SECTION_OBJ : SECTION_ALIAS;
    // The picture is copied out first because resetSxyFields overwrites every field.
    char picture[kSxyFieldSize] = {};
    const int kept = firstSpecialField(from, SPECIAL_CHAR);
    if (kept >= 0) std::memcpy(picture, record.fields[kept], kSxyFieldSize);
    resetSxyFields(static_cast<SxySection>(to), record);
    // Becoming an ALIAS keeps the look; becoming an OBJ clears the whole
    // flags byte, the look with it.
    record.flagsOrUsed = alias ? 0 : static_cast<std::uint8_t>((record.flagsOrUsed & 0xF0) | 1);
    const int target = firstSpecialField(to, SPECIAL_CHAR);
    if (kept >= 0 && target >= 0) std::memcpy(record.fields[target], picture, kSxyFieldSize);
    // The in-use flag is set through the OBJ table's rule, whichever section the record now has.
    setSxyRecordUsed(SXY_OBJ, record, true);
    return true;
}

void writeHeightField(SxyRecord& record, std::uint8_t section, int height) {
    const int field = firstSpecialField(section, SPECIAL_HEIGHT);
    if (field < 0) return;
    // Clearing the field first makes the text end right after the single digit; `height & 15` maps
    // 10 to 'a' and 17 to '1'.
    std::memset(record.fields[field], 0, kSxyFieldSize);
    record.fields[field][0] = "0123456789abcdef"[height & 15];
}

void clearDeletedRecord(SxyKind kind, SxyRecord& record) {
    // The alias flag and altLook are read before the reset, which overwrites them.
    const bool alias = kind == SXY_OBJ && objAlias(record) != 0;
    const std::uint8_t altLook = objAltLook(record);
    resetSxyRecord(kind, record);
    if (!alias) return;
    resetSxyFields(SECTION_ALIAS, record);
    setObjAlias(record, 1);
    setObjAltLook(record, altLook);
}

}  // namespace bf
