// The rules of placing events on the map, on records alone: which event a
// press on a square picks, the field object that turns into an ALIAS outside
// the map area and back into an OBJ inside it, the height field that follows
// the map, and what a deleted record becomes. The tasks that apply them are
// event_moving.cpp (picking and dragging) and event_delete_tool.cpp.
#pragma once
#include <cstdint>

#include "document/definitions.h"
#include "document/documents.h"

namespace bf {

// The first field of a section with the special, or -1.
int firstSpecialField(std::uint8_t section, SxySpecial special);

// Of the events standing on one square (in table order), the one a press
// picks: the entry after the current event when it stands there and is not
// the last, otherwise the first. `count` is at least 1.
std::uint8_t nextEventOnSquare(const std::uint8_t* events, int count, std::uint8_t current);

// A record of the OBJ table after a move: an OBJ outside the map area becomes
// an ALIAS, an ALIAS inside it an OBJ. The record keeps its position and the
// 64 bytes of its picture field (the first CHAR field of its old section,
// written into the first CHAR field of the new one) and takes the new
// section's defaults for the rest; an ALIAS keeps altLook, a new OBJ has the
// flags 0. True when the record changed section.
bool convertAtMapArea(SxyRecord& record, const MapData& map);

// The first HEIGHT field of the section, when it has one, reads `height` as
// one lower-case hexadecimal digit (the map's heights run 0..15).
void writeHeightField(SxyRecord& record, std::uint8_t section, int height);

// A deleted record of a table: every field from its section's defaults and
// not in use. An ALIAS stays an ALIAS (alias 1, its altLook kept) with the
// ALIAS section's defaults; the position goes back to 0, 0.
void clearDeletedRecord(SxyKind kind, SxyRecord& record);

}  // namespace bf
