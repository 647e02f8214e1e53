// The event editor's state and the small questions every unit of it asks.
#include "screens/events/event_editor.h"

#include "shell/mode_flags.h"

namespace bf {
namespace {

// One state for every unit of the editor; a value-initialized start leaves every field 0.
EventEditorState gEditor{};

}  // namespace

EventEditorState& eventEditor() { return gEditor; }
void resetEventEditorState() { gEditor = EventEditorState{}; }

// OBJ, ALIAS and any section value not listed here fall through to the OBJ table.
SxyKind tableOfSection(std::uint8_t section) {
    switch (section) {
        case SECTION_EXIT: return SXY_EXIT;
        case SECTION_POS: return SXY_POS;
        case SECTION_BG: return SXY_BG;
        default: return SXY_OBJ;
    }
}

SxyTable& currentEventTable() { return documents().sxyData.tables[tableOfSection(gEditor.section)]; }
// The record comes from section and event together, so changing either changes what every row
// reads.
SxyRecord& currentEventRecord() { return currentEventTable().records[gEditor.event]; }

const SxyFieldDef& currentFieldDef(int row) {
    return fieldDef(static_cast<SxySection>(gEditor.section), row);   // out of range: no field
}

std::uint8_t objSectionOf(const SxyRecord& record) {
    // An alias of 0 gives OBJ; any other value, such as 3, gives ALIAS.
    return objAlias(record) == 0 ? SECTION_OBJ : SECTION_ALIAS;
}

void followCurrentAlias() {
    // Only OBJ-table sections switch between OBJ and ALIAS; EXIT, POS and BG stay as they are.
    if (tableOfSection(gEditor.section) == SXY_OBJ) gEditor.section = objSectionOf(currentEventRecord());
}

bool eventEditorOpen() { return testModeFlags(mode::kMapEvents); }

}  // namespace bf
