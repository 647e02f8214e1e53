// Reading and writing event files. The loader checks every count against the
// buffer before the old events are reset; records past the 256th of a kind
// are read over and dropped. Every field is left NUL-terminated whatever the
// file held, so no later reader can run past its 64 bytes.
#include "document/edit_history.h"
#include "document/event_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/definitions.h"
#include "document/disk_files.h"
#include "document/error_sink.h"
#include "document/file_guard.h"
#include "document/file_io.h"
#include "document/path_text.h"
#include "document/project_path.h"
#include "document/system_file.h"

namespace bf {

const char* const kBgKindNames[kBgKindCount] = {
    "BG_ALL_SITE", "BG_D_SITE", "BG_U_SITE", "BG_L_SITE", "BG_R_SITE",
    "BG_FLG_ON",   "BG_FLG_OFF", "BG_ITEMPICK", "BG_BASE",
};

namespace {
constexpr SxyKind kKinds[kSxyKindCount] = {SXY_OBJ, SXY_EXIT, SXY_POS, SXY_BG};
constexpr SxySection kSectionOfKind[kSxyKindCount] = {SECTION_OBJ, SECTION_EXIT, SECTION_POS, SECTION_BG};
// Record sizes of the headerless format, OBJ, EXIT, POS, BG.
constexpr std::size_t kOldRecordSize[kSxyKindCount] = {270, 262, 134, 134};

void terminateFields(SxyRecord& record)
{
    for (char* field : record.fields) field[kSxyFieldSize - 1] = '\0';
}

void copyText(char* field, const std::uint8_t* text)
{
    std::memcpy(field, text, kSxyFieldSize);
    field[kSxyFieldSize - 1] = '\0';
}

void lowerAscii(char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
}

// Labels and script names of the older format are kept in lower case.
void copyLabel(char* field, const std::uint8_t* text)
{
    copyText(field, text);
    if (std::strcmp(field, "NULL") != 0) lowerAscii(field, kSxyFieldSize);
}

void putDecimal(char* field, int value) { std::snprintf(field, kSxyFieldSize, "%d", value); }
void putHex(char* field, unsigned value) { std::snprintf(field, kSxyFieldSize, "%x", value); }

void convertOldObj(const std::uint8_t* p, SxyRecord& r)
{
    copyText(r.fields[0], p);
    copyLabel(r.fields[9], p + 64);
    copyText(r.fields[10], p + 128);
    copyText(r.fields[7], p + 192);
    r.fields[1][0] = static_cast<char>(p[256]);
    r.fields[2][0] = static_cast<char>(p[257]);
    r.x = readU16(p + 258);
    r.y = readU16(p + 260);
    r.fields[4][0] = static_cast<char>(p[262]);
    putDecimal(r.fields[5], p[263]);
    putDecimal(r.fields[6], p[264]);
    putDecimal(r.fields[8], static_cast<std::int16_t>(readU16(p + 266)));
    putHex(r.fields[3], p[268] & 0x0Fu);
    r.flagsOrUsed = 0;  // alias 0, altLook 0
}

void convertOldExit(const std::uint8_t* p, SxyRecord& r)
{
    copyText(r.fields[0], p);
    r.x = readU16(p + 64);
    r.y = readU16(p + 66);
    copyText(r.fields[1], p + 68);
    copyText(r.fields[2], p + 132);
    copyText(r.fields[3], p + 196);
    putHex(r.fields[4], p[260]);
}

void convertOldPos(const std::uint8_t* p, SxyRecord& r)
{
    r.x = readU16(p);
    r.y = readU16(p + 2);
    copyText(r.fields[0], p + 4);
    copyLabel(r.fields[1], p + 68);
    putDecimal(r.fields[2], p[132]);
    putHex(r.fields[3], p[133]);
}

void convertOldBg(const std::uint8_t* p, SxyRecord& r)
{
    r.x = readU16(p);
    r.y = readU16(p + 2);
    char name[kSxyFieldSize];
    copyText(name, p + 4);
    for (int k = 0; k < kBgKindCount; ++k)
        if (std::strcmp(name, kBgKindNames[k]) == 0) r.fields[0][0] = static_cast<char>(k);
    copyLabel(r.fields[1], p + 68);
    putHex(r.fields[2], p[132]);
}

using OldConverter = void (*)(const std::uint8_t*, SxyRecord&);
constexpr OldConverter kOldConverters[kSxyKindCount] = {convertOldObj, convertOldExit, convertOldPos, convertOldBg};
}  // namespace

namespace {
// One field's 64 bytes to upper case or (kLower) lower case, ASCII
// letters only. A loaded event file has 14 336 fields, so sixteen bytes go
// at a time: bytes of 0x80 and above are negative to the signed compares and
// stay as they are, like every other byte outside the letters.
template <bool kLower>
void changeCase(char* field)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(static_cast<char>((kLower ? 'A' : 'a') - 1));
    const __m128i last = _mm_set1_epi8(static_cast<char>((kLower ? 'Z' : 'z') + 1));
    const __m128i step = _mm_set1_epi8(0x20);
    static_assert(kSxyFieldSize % 16 == 0);
    for (std::size_t i = 0; i < kSxyFieldSize; i += 16) {
        __m128i* const at = reinterpret_cast<__m128i*>(field + i);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(v, first), _mm_cmplt_epi8(v, last));
        const __m128i change = _mm_and_si128(letter, step);
        _mm_storeu_si128(at, kLower ? _mm_add_epi8(v, change) : _mm_sub_epi8(v, change));
    }
#else
    if constexpr (kLower) {
        lowerAscii(field, kSxyFieldSize);
        return;
    }
    for (std::size_t i = 0; i < kSxyFieldSize; ++i)
        if (field[i] >= 'a' && field[i] <= 'z') field[i] = static_cast<char>(field[i] - 'a' + 'A');
#endif
}

// The fields of each section that keep a letter case, as bit masks (bit f
// for field f), from the definitions: most fields keep none, and a loaded
// file has 14 336 of them.
struct FieldCases {
    std::uint16_t upper[kSxySectionCount];  // B_MOJI
    std::uint16_t lower[kSxySectionCount];  // S_MOJI
};
static_assert(kSxyFieldCount <= 16);

FieldCases fieldCases()
{
    FieldCases cases{};
    for (int s = 0; s < kSxySectionCount; ++s)
        for (int f = 0; f < kSxyFieldCount; ++f) {
            const std::uint8_t type = fieldDef(static_cast<SxySection>(s), f).type;
            if (type == B_MOJI) cases.upper[s] = static_cast<std::uint16_t>(cases.upper[s] | 1u << f);
            if (type == S_MOJI) cases.lower[s] = static_cast<std::uint16_t>(cases.lower[s] | 1u << f);
        }
    return cases;
}

void normaliseRecord(SxyKind kind, SxyRecord& record, const FieldCases& cases)
{
    const SxySection section = kind == SXY_OBJ ? (objAlias(record) == 0 ? SECTION_OBJ : SECTION_ALIAS)
                                               : kSectionOfKind[kind];
    for (unsigned upper = cases.upper[section]; upper != 0; upper &= upper - 1)
        changeCase<false>(record.fields[std::countr_zero(upper)]);
    for (unsigned lower = cases.lower[section]; lower != 0; lower &= lower - 1) {
        char* const field = record.fields[std::countr_zero(lower)];
        // "NULL" is the text of a field without a name (the export tests for
        // it exactly); lower-cased it would name a script.
        if (std::memcmp(field, "NULL", 5) != 0) changeCase<true>(field);
    }
}

// Everything a decode takes from the definitions: the letter cases and the
// record each kind starts from. A load keeps them with its file, so that the
// undo copy can be decoded later exactly as the document was.
struct EventRules {
    FieldCases cases;
    SxyRecord blank[kSxyKindCount];
};

void readEventRules(EventRules& rules)
{
    rules.cases = fieldCases();
    for (int k = 0; k < kSxyKindCount; ++k) resetSxyRecord(kKinds[k], rules.blank[k]);
}

// `normalise`: the loader's letter case, record by record while each is
// still in the cache. The export decodes without it.
bool decodeEvents(const std::uint8_t* data, std::size_t size, SxyData& out, EventFileCounts& counts,
                  bool assumeCurrent, const EventRules& rules, bool normalise)
{
    counts = EventFileCounts{};
    counts.headed = assumeCurrent || hasFileMagic(data, size);
    std::size_t sectionAt[kSxyKindCount];
    std::size_t at = counts.headed ? kEventHeaderSize : 0;
    if (at > size) return false;
    for (int k = 0; k < kSxyKindCount; ++k) {
        const std::size_t recordSize = counts.headed ? kSxyRecordSize : kOldRecordSize[k];
        if (size - at < 2) return false;
        counts.stored[k] = readU16(data + at);
        at += 2;
        sectionAt[k] = at;
        const std::size_t bytes = recordSize * counts.stored[k];
        if (size - at < bytes) return false;
        at += bytes;
        counts.kept[k] = static_cast<std::uint16_t>(std::min<int>(counts.stored[k], kSxyRecordCount));
    }
    // The four sections end the file: anything after them is another kind of
    // file that happens to begin like an event file.
    if (at != size) return false;

    for (int k = 0; k < kSxyKindCount; ++k) {
        const SxyKind kind = kKinds[k];
        SxyTable& table = out.tables[k];
        const std::uint8_t* p = data + sectionAt[k];
        for (int i = 0; i < kSxyRecordCount; ++i) {
            SxyRecord& record = table.records[i];
            if (i < counts.kept[k] && counts.headed) {
                // A record of the current format replaces the whole record.
                std::memcpy(&record, p, kSxyRecordSize);
                record.x = readU16(p + 896);
                record.y = readU16(p + 898);
                terminateFields(record);
                p += kSxyRecordSize;
            } else if (i < counts.kept[k]) {
                record = rules.blank[k];
                kOldConverters[k](p, record);
                setSxyRecordUsed(kind, record, true);
                p += kOldRecordSize[k];
            } else {
                record = rules.blank[k];
            }
            if (normalise) normaliseRecord(kind, record, rules.cases);
        }
    }
    return true;
}

// The file of the last load, kept for the undo copy until something asks for
// it (see deferSxyUndo).
struct LoadedEventFile {
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
    EventRules rules;
};
LoadedEventFile gUndoSource;

void fillUndoFromLoadedFile(SxyData& undo)
{
    EventFileCounts counts;
    decodeEvents(gUndoSource.bytes.data(), gUndoSource.size, undo, counts, false, gUndoSource.rules, true);
}
}  // namespace

bool decodeEventFile(const std::uint8_t* data, std::size_t size, SxyData& out, EventFileCounts& counts,
                     bool assumeCurrent)
{
    static EventRules rules;
    readEventRules(rules);
    return decodeEvents(data, size, out, counts, assumeCurrent, rules, false);
}

bool decodeStoredEvents(const std::uint8_t* data, std::size_t size, SxyData& out, EventFileCounts& counts)
{
    if (!decodeEventFile(data, size, out, counts)) return false;
    if (!counts.headed) return true;
    std::size_t at = kEventHeaderSize;
    for (int k = 0; k < kSxyKindCount; ++k) {
        at += 2;
        for (int i = 0; i < counts.kept[k]; ++i)
            std::memcpy(&out.tables[k].records[i], data + at + kSxyRecordSize * i, kSxyRecordSize);
        at += kSxyRecordSize * counts.stored[k];
    }
    return true;
}

bool loadEventFile(const char* path) { return loadEventFile(path, LoadUndo::FromFile); }

bool loadEventFile(const char* path, LoadUndo undo)
{
    // Two buffers take turns: the one the undo copy may still need is never
    // read into.
    static std::vector<std::uint8_t> file;
    std::size_t size = 0;
    if (!readWholeFileReusing(path, file, size, kMaxEventFileBytes)) {
        showFileError(path, kSxyMissing);
        return false;
    }
    static EventRules rules;
    readEventRules(rules);
    Documents& docs = documents();
    EventFileCounts counts;
    // A reload decodes aside: the snapshot may only be taken once the file
    // is known to be whole, and decoding fills the tables as it checks.
    static SxyData incoming;
    const bool snapshotFirst = undo == LoadUndo::SnapshotFirst;
    if (!decodeEvents(file.data(), size, snapshotFirst ? incoming : docs.sxyData, counts, false, rules, true)) {
        showFileError(path, kFileDamaged);
        return false;
    }
    // The tables hold 256 records of a kind; the rest are read over, and the
    // user is told once, so that a save (which writes what the tables hold)
    // does not drop them unannounced.
    for (const std::uint16_t stored : counts.stored)
        if (stored > kSxyRecordCount) {
            showFileError(path, kTooManyEvents);
            break;
        }
    if (snapshotFirst) {
        snapshotSxy();
        std::memcpy(&docs.sxyData, &incoming, sizeof incoming);
    } else {
        std::swap(file, gUndoSource.bytes);
        gUndoSource.size = size;
        gUndoSource.rules = rules;
        deferSxyUndo(fillUndoFromLoadedFile);
    }
    storeDocumentPath(systemConfig().sxyFile, path);
    noteDiskFile(DiskFile::Events, path);
    docs.sxyModified = false;
    if (!snapshotFirst) historyStartAfresh(HistoryDoc::Events);   // a reload is a step of the history
    documentHooks().sxyLoaded();
    return true;
}

bool writeEventFile(const char* path)
{
    const Documents& docs = documents();
    std::size_t used = 0;
    for (int k = 0; k < kSxyKindCount; ++k)
        for (const SxyRecord& record : docs.sxyData.tables[k].records)
            if (sxyRecordUsed(kKinds[k], record)) ++used;

    // Kept between saves: it only grows.
    static std::vector<std::uint8_t> out;
    const std::size_t fileSize = kEventHeaderSize + 2 * kSxyKindCount + kSxyRecordSize * used;
    if (out.size() < fileSize) out.resize(fileSize);
    std::uint8_t* p = out.data();
    std::memcpy(p, kFileMagic, kMagicSize);
    p[16] = kEventFileVersion;
    p += kEventHeaderSize;
    for (int k = 0; k < kSxyKindCount; ++k) {
        std::uint8_t* countAt = p;
        p += 2;
        std::uint16_t count = 0;
        for (const SxyRecord& record : docs.sxyData.tables[k].records) {
            if (!sxyRecordUsed(kKinds[k], record)) continue;
            std::memcpy(p, &record, kSxyRecordSize);
            putU16(p + 896, record.x);
            putU16(p + 898, record.y);
            p += kSxyRecordSize;
            ++count;
        }
        putU16(countAt, count);
    }

    return writeFileAtomically(path, out.data(), fileSize);
}

bool saveEventFile(const char* path)
{
    if (!confirmOverwriteOfChanged(DiskFile::Events, path)) return false;
    if (!writeEventFile(path)) {
        showFileError(path, saveFailureText().c_str());
        return false;
    }
    Documents& docs = documents();
    historySaved(HistoryDoc::Events);   // closes the open step first
    docs.sxyModified = false;
    storeDocumentPath(systemConfig().sxyFile, path);
    noteDiskFile(DiskFile::Events, path);
    documentHooks().sxySaved();
    return true;
}

}  // namespace bf
