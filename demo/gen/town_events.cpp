// Reading events.txt into the event tables.
#include "town_events.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "art.h"
#include "document/definitions.h"

namespace bf::demo {

namespace {

// Strips spaces and tabs from both ends; text that is all blanks gives the empty string.
std::string trimmed(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    std::size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

// Splits on every '|' and keeps the empty fields between bars. So "a||b" gives three fields with
// the middle one empty, and text with no bar gives one field.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        out.push_back(trimmed(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

// Clears the field's kSxyFieldSize bytes, then fills them according to the definition in the
// section that the kind and the record's flags select. A SELECT value must equal one of its option
// texts exactly; a missing option list matches nothing.
bool setField(SxyRecord& rec, SxyKind kind, int field, const std::string& value, std::string& error) {
    const SxyFieldDef& def = fieldDef(sectionOf(kind, rec), field);
    char* text = rec.fields[field];
    std::memset(text, 0, kSxyFieldSize);
    if (def.type == SELECT) {
        for (int i = 0; def.options && i < def.options->count; ++i)
            if (value == def.options->texts[i]) {
                text[0] = static_cast<char>(i);   // the option's index, as the event window stores it
                return true;
            }
        error = "field " + std::to_string(field) + ": " + value + " is not one of its options";
        return false;
    }
    // The >= keeps at least one byte of the memset zeros after the copied text as its terminator.
    if (value.size() >= static_cast<std::size_t>(kSxyFieldSize)) {
        error = "field " + std::to_string(field) + " is longer than 63 characters";
        return false;
    }
    std::memcpy(text, value.data(), value.size());
    return true;
}

}  // namespace

// Resets every table, then fills each kind's records in file order from lines of the form "kind x
// y [marks] : fields". Lines with no words before the colon are skipped. The first bad line stops
// the build with a path:line prefix; records filled before it stay in the tables.
bool buildTownEvents(const std::string& path, int areaX, int areaY, SxyData& out, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return false;
    for (int k = 0; k < kSxyKindCount; ++k) resetSxyTable(static_cast<SxyKind>(k), out.tables[k]);
    int counts[kSxyKindCount] = {};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string at = path + ":" + std::to_string(i + 1) + ": ";
        std::string line = lines[i];
        std::size_t colon = line.find(':');
        // The head is the words before the first colon, or the whole line when there is none. A
        // line with a kind but no colon is rejected just below.
        std::vector<std::string> head = splitWords(colon == std::string::npos ? line : line.substr(0, colon));
        if (head.empty()) continue;
        static const char* const kKinds[kSxyKindCount] = {"obj", "exit", "pos", "bg"};
        int kind = -1;
        for (int k = 0; k < kSxyKindCount; ++k)
            if (head[0] == kKinds[k]) kind = k;
        if (kind < 0 || head.size() < 3 || colon == std::string::npos) {
            error = at + "expected: obj|exit|pos|bg <x> <y> [alias] [alt] : fields";
            return false;
        }
        // Each kind has its own counter. The limit is checked before a slot is taken, so the
        // records of one kind are filled from index 0 up with no gaps.
        if (counts[kind] == kSxyRecordCount) {
            error = at + "more than 256 events of one kind";
            return false;
        }
        SxyKind k = static_cast<SxyKind>(kind);
        SxyRecord& rec = out.tables[kind].records[counts[kind]++];
        // Only obj events take marks; each mark sets a flag on the record, and any other word
        // after the coordinates is an error.
        for (std::size_t h = 3; h < head.size(); ++h) {
            if (k == SXY_OBJ && head[h] == "alias") setObjAlias(rec, 1);
            else if (k == SXY_OBJ && head[h] == "alt") setObjAltLook(rec, 1);
            else {
                error = at + "unknown mark " + head[h];
                return false;
            }
        }
        // The alias decides which section describes the fields: reset again with it.
        std::uint8_t flags = rec.flagsOrUsed;
        resetSxyRecord(k, rec);
        rec.flagsOrUsed = flags;
        // Only the first colon splits the line, so later colons belong to the field texts. Fields
        // the line leaves out keep the defaults from the reset.
        std::vector<std::string> fields = splitFields(line.substr(colon + 1));
        if (fields.size() > static_cast<std::size_t>(kSxyFieldCount)) {
            error = at + "more than 14 fields";
            return false;
        }
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (!setField(rec, k, static_cast<int>(f), fields[f], error)) {
                error = at + error;
                return false;
            }
        // atoi reads a non-number as 0. Area coordinates become grid coordinates: for example, x 3
        // with areaX 10 gives 13.
        rec.x = static_cast<std::uint16_t>(areaX + std::atoi(head[1].c_str()));
        rec.y = static_cast<std::uint16_t>(areaY + std::atoi(head[2].c_str()));
        // The record is marked used only after all its fields have been accepted.
        setSxyRecordUsed(k, rec, true);
    }
    return true;
}

}  // namespace bf::demo
