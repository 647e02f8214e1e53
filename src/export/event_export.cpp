// Event export: a saved event file as two texts for the game build. name.sxy
// holds the event tables of the map, each printed field one initialiser line
// with its name as a comment (fields described by the game's definition file);
// name.sym numbers the field objects and exits. Positions are relative to the
// map area of the map in memory. Both converter forms give the same text.
#include "export/exports.h"

#include <cstring>
#include <string>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/event_file.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "export/export_failure.h"
#include "export/export_text.h"
#include "export/output_file.h"
#include "platform/messages.h"

namespace bf {

namespace {

// The file's records, in file order; the export never touches the SxyData.
struct EventExportInput {
    SxyData tables;
    int counts[kSxyKindCount];
};

EventExportInput& eventScratch() {
    static EventExportInput scratch;
    return scratch;
}

// A field's text: up to its terminator, or all 64 bytes of a field that has none.
std::string_view fieldText(const SxyRecord& record, int field) {
    return std::string_view(record.fields[field], strnlen(record.fields[field], kSxyFieldSize));
}

void lowerField(SxyRecord& record, int field) {
    for (std::size_t i = 0; i < fieldText(record, field).size(); ++i) {
        char& c = record.fields[field][i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

std::string withCase(std::string text, bool upper) {
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string_view selectText(const SxyFieldDef& def, const SxyRecord& record, int field) {
    return optionText(def, static_cast<std::uint8_t>(record.fields[field][0]));
}

// One initialiser line per field; DUMMY fields are left out, SELECT fields print
// their option text. The BG script field prints a plain number as a pointer.
void putField(ExportText& out, SxySection section, const SxyRecord& record, int field, bool bgScript = false) {
    const SxyFieldDef& def = fieldDef(section, field);
    if (def.type == DUMMY) return;
    bool select = def.type == SELECT;
    std::string_view value = select ? selectText(def, record, field) : fieldText(record, field);
    put(out, bgScript && !select && isAllDigits(value) ? "\t\t(u8 *)" : "\t\t");
    put(out, value);
    put(out, ",\t\t// ");
    put(out, fieldComment(def));
    put(out, "\n");
}

void putPosition(ExportText& out, const SxyRecord& record) {
    const MapData& map = documents().mapData;
    put(out, "\t\t");
    putDecimal(out, long{record.x} - long{map.areaX});
    put(out, ",\t\t// Xpos\n\t\t");
    putDecimal(out, long{record.y} - long{map.areaY});
    put(out, ",\t\t// Ypos\n");
}

bool isBgScriptLabel(const SxyRecord& record) {
    std::string_view label = fieldText(record, 1);
    return label != "NULL" && !isAllDigits(label) &&
           selectText(fieldDef(SECTION_BG, 0), record, 0) != std::string_view("BG_ITEMPICK");
}

// The labels of scripts the tables point at, declared before the tables. The
// label is lower-cased in the scratch record, so the tables print it that way too.
void putExternLines(ExportText& out, EventExportInput& events, SxyKind kind, int field, std::string_view heading) {
    bool any = false;
    for (int i = 0; i < events.counts[kind]; ++i) {
        SxyRecord& record = events.tables.tables[kind].records[i];
        bool take = kind == SXY_BG ? isBgScriptLabel(record) : fieldText(record, field) != "NULL";
        if (!take) continue;
        if (!any) put(out, heading);
        any = true;
        lowerField(record, field);
        put(out, "extern const u8\t");
        put(out, fieldText(record, field));
        put(out, "[];\n");
    }
    if (any) put(out, "\n");
}

void putObjTable(ExportText& out, const EventExportInput& events, const std::string& b) {
    put(out, "const evObjData\tOBJ_", b, "[] =\n{\n");
    for (int i = 0; i < events.counts[SXY_OBJ]; ++i) {
        const SxyRecord& record = events.tables.tables[SXY_OBJ].records[i];
        SxySection section = sectionOf(SXY_OBJ, record);
        put(out, "\t{\n");
        for (int f : {0, 1, 2}) putField(out, section, record, f);
        putPosition(out, record);
        for (int f = 3; f <= 10; ++f) putField(out, section, record, f);
        put(out, "\t},\n\n");
    }
    put(out, "};\n\n");
}

void putExitTable(ExportText& out, const EventExportInput& events, const std::string& b) {
    put(out, "const SXY_CONNECT\tEXIT_", b, "[] =\n{\n");
    for (int i = 0; i < events.counts[SXY_EXIT]; ++i) {
        const SxyRecord& record = events.tables.tables[SXY_EXIT].records[i];
        auto field = [&](int f) { return fieldText(record, f); };
        const MapData& map = documents().mapData;
        put(out, "\t{\n\t\t");
        putDecimal(out, long{record.x} - long{map.areaX});
        put(out, ",\t\t// Xpos\n\t\t");
        putDecimal(out, long{record.y} - long{map.areaY});
        put(out, ",\t\t// Ypos\n\t\t");
        put(out, "0x", field(4), ",\t\t// Height\n\t\t");
        put(out, field(3), "_", field(2), "_", field(1), ",\t\t// Door ID\n\t\t");
        put(out, field(3), "_", field(2), ",\t\t\t// Map ID\n\t\t");
        put(out, field(3), ",\t\t\t\t// Field ID\n");
        put(out, "\t},\n\n");
    }
    put(out, "};\n\n");
}

void putPosTable(ExportText& out, const EventExportInput& events, const std::string& b) {
    put(out, "const SXY_POS\tPOS_", b, "[] =\n{\n");
    for (int i = 0; i < events.counts[SXY_POS]; ++i) {
        const SxyRecord& record = events.tables.tables[SXY_POS].records[i];
        put(out, "\t{\n");
        putPosition(out, record);
        for (int f : {3, 0, 2, 1}) putField(out, SECTION_POS, record, f);
        put(out, "\t},\n\n");
    }
    put(out, "};\n\n");
}

void putBgTable(ExportText& out, const EventExportInput& events, const std::string& b) {
    put(out, "const SXY_BG\tBG_", b, "[] =\n{\n");
    for (int i = 0; i < events.counts[SXY_BG]; ++i) {
        const SxyRecord& record = events.tables.tables[SXY_BG].records[i];
        put(out, "\t{\n");
        putPosition(out, record);
        putField(out, SECTION_BG, record, 2);
        putField(out, SECTION_BG, record, 0);
        putField(out, SECTION_BG, record, 1, true);
        put(out, "\t},\n\n");
    }
    put(out, "};\n\n");
}

// A table's name in the SXY_DATA record, or NULL when the kind has no records.
void putTableReference(ExportText& out, bool any, std::string_view prefix, const std::string& b,
                       std::string_view comment) {
    if (any) put(out, "\t", prefix, b, comment);
    else put(out, "\tNULL", comment);
}

void putSxyText(ExportText& out, EventExportInput& events, const std::string& b, const std::string& B) {
    const int* n = events.counts;
    put(out, "// ");
    put(out, kExportVersion);
    put(out, " *.evt -> *.sxy Convert.\n\n");
    const char* countNames[] = {"OBJNUM_", "EXITNUM_", "POSNUM_", "BGNUM_"};
    for (int kind = 0; kind < kSxyKindCount; ++kind) {
        put(out, "#define ", countNames[kind], B, "\t");
        putDecimal(out, n[kind]);
        put(out, kind == SXY_BG ? "\n\n" : "\n");
    }
    if (n[SXY_OBJ] > 0) putExternLines(out, events, SXY_OBJ, 9, "// OBJ_EVENT_LABEL\n");
    if (n[SXY_POS] > 0) putExternLines(out, events, SXY_POS, 1, "// POS_SCRIPT\n");
    if (n[SXY_BG] > 0) putExternLines(out, events, SXY_BG, 1, "// BG_SCRIPT\n");
    if (n[SXY_OBJ] > 0) putObjTable(out, events, b);
    if (n[SXY_EXIT] > 0) putExitTable(out, events, b);
    if (n[SXY_POS] > 0) putPosTable(out, events, b);
    if (n[SXY_BG] > 0) putBgTable(out, events, b);

    put(out, "const SXY_DATA\t", b, "_sxy_data =\n{\n");
    put(out, "\tOBJNUM_", B, ",\t\t\t// field obj max\n");
    put(out, "\tEXITNUM_", B, ",\t\t// exit max\n");
    put(out, "\tPOSNUM_", B, ",\t\t\t// pos event max\n");
    put(out, "\tBGNUM_", B, ",\t\t\t// bg event max\n");
    putTableReference(out, n[SXY_OBJ] > 0, "OBJ_", b, ",\t\t\t// field obj data\n");
    putTableReference(out, n[SXY_EXIT] > 0, "EXIT_", b, ",\t\t\t// exit data\n");
    putTableReference(out, n[SXY_POS] > 0, "POS_", b, ",\t\t\t// pos event data\n");
    putTableReference(out, n[SXY_BG] > 0, "BG_", b, ",\t\t\t\t// bg event data\n");
    put(out, "};\n");
}

void putSymText(ExportText& out, const EventExportInput& events, const std::string& B) {
    put(out, "// ");
    put(out, kExportVersion);
    put(out, " *.evt -> *.sym Convert.\n\n");
    put(out, "// OBJ ID = ");
    putDecimal(out, events.counts[SXY_OBJ]);
    put(out, "\n");
    for (int i = 0; i < events.counts[SXY_OBJ]; ++i) {
        put(out, "#define ");
        put(out, fieldText(events.tables.tables[SXY_OBJ].records[i], 0));
        put(out, "\t");
        putDecimal(out, i + 1);
        put(out, "\n");
    }
    put(out, "\n// Exit ID = ");
    putDecimal(out, events.counts[SXY_EXIT]);
    put(out, "\n");
    for (int i = 0; i < events.counts[SXY_EXIT]; ++i) {
        put(out, "#define ", B, "_");
        put(out, fieldText(events.tables.tables[SXY_EXIT].records[i], 0));
        put(out, "\t");
        putDecimal(out, i);
        put(out, "\n");
    }
}

// The .sxy and the .sym belong together: both are written to temporary files
// first, and the old pair is replaced only when both are whole.
bool writePair(const std::string (&names)[2], const ExportText (&texts)[2], ExportReport* report) {
    OutputFile files[2];
    for (int i = 0; i < 2; ++i) {
        if (!openOutput(files[i], names[i])) {
            const char* why = outputFailureText(kConvertFailedMessage.data());
            for (int k = 0; k < i; ++k) abandonOutput(files[k]);
            return exportFailed(report, names[i], why);
        }
        writeOutput(files[i], texts[i].bytes.data(), texts[i].bytes.size());
    }
    if (!commitOutputs(files, 2))
        return exportFailed(report, files[1].failed && !files[0].failed ? names[1] : names[0],
                            outputFailureText(kConvertFailedMessage.data()));
    for (const std::string& name : names) noteWritten(report, name);
    return true;
}

constexpr const char* kKindNames[kSxyKindCount] = {"OBJ", "EXIT", "POS", "BG"};
constexpr const char* kSectionNames[kSxySectionCount] = {"OBJ", "ALIAS", "EXIT", "POS", "BG"};

// What the export cannot turn into a sound text, or null: a kind with more
// records than the game's table holds, a record whose section the
// definitions leave out (its initialisers would be empty), and a text that
// would end or escape the C text it is pasted into. `file` is set to the file
// to blame.
std::string unexportable(const EventExportInput& events, const EventFileCounts& counts, std::string_view path,
                         std::string& file) {
    file = std::string(path);
    for (int kind = 0; kind < kSxyKindCount; ++kind)
        if (counts.stored[kind] > kSxyRecordCount)
            return formatText(tr("%s のイベントが %d 個あり、%d 個を超えています"), kKindNames[kind],
                              int{counts.stored[kind]}, kSxyRecordCount);
    for (int kind = 0; kind < kSxyKindCount; ++kind)
        for (int i = 0; i < events.counts[kind]; ++i) {
            const SxyRecord& record = events.tables.tables[kind].records[i];
            const SxySection section = sectionOf(static_cast<SxyKind>(kind), record);
            if (sxyDefinitions().fieldCounts[section] == 0) {
                file = "sxy/sxy_def.c";
                return formatText(tr("%s の定義がありません（%s %d が使っています）"), kSectionNames[section],
                                  kKindNames[kind], i);
            }
            for (int f = 0; f < kSxyFieldCount; ++f)
                if (fieldPrintedAsText(static_cast<SxyKind>(kind), record, f) && textBreaksCText(record.fields[f]))
                    return formatText(tr("%s %d のフィールド %d に改行・引用符・\\のいずれかがあるため、書き出せません"),
                                      kKindNames[kind], i, f);
        }
    return {};
}

}  // namespace

bool exportEvents(std::string_view path, ExportReport* report) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(std::string(path).c_str(), bytes, kMaxEventFileBytes))
        return exportFailed(report, path, kConvertFailedMessage);
    // Read by the event file's own decoder: an older headerless file is converted
    // as a load converts it; more than 256 records of a kind are refused below.
    EventExportInput& events = eventScratch();
    EventFileCounts counts{};
    if (!decodeEventFile(bytes.data(), bytes.size(), events.tables, counts))
        return exportFailed(report, path, kFileDamaged);
    for (int kind = 0; kind < kSxyKindCount; ++kind) events.counts[kind] = counts.kept[kind];
    std::string blamed;
    const std::string refusal = unexportable(events, counts, path, blamed);
    if (!refusal.empty()) return exportFailed(report, blamed, refusal);

    std::string base = baseNameOf(path);
    if (!isCIdentifier(base)) return exportFailed(report, path, kNameNotIdentifier);
    std::string b = withCase(base, false), B = withCase(base, true);
    ExportText texts[2];
    putSxyText(texts[0], events, b, B);
    putSymText(texts[1], events, B);
    return writePair({base + ".sxy", base + ".sym"}, texts, report);
}

}  // namespace bf
