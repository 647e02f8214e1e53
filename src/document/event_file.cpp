// Reading and writing event files. The loader checks every count against the
// buffer before the old events are reset; records past the 256th of a kind
// are read over and dropped. Every field is left NUL-terminated whatever the
// file held, so no later reader can run past its 64 bytes.
#include "document/event_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "document/definitions.h"
#include "document/error_sink.h"
#include "document/file_io.h"
#include "document/path_text.h"
#include "document/system_file.h"

namespace bf {

const char* const kBgKindNames[kBgKindCount] = {
    "BG_ALL_SITE", "BG_D_SITE", "BG_U_SITE", "BG_L_SITE", "BG_R_SITE",
    "BG_FLG_ON",   "BG_FLG_OFF", "BG_ITEMPICK", "BG_BASE",
};

namespace {
constexpr SxyKind kKinds[kSxyKindCount] = {SXY_OBJ, SXY_EXIT, SXY_POS, SXY_BG};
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

void upperAscii(char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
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

bool decodeEventFile(const std::uint8_t* data, std::size_t size, SxyData& out, EventFileCounts& counts,
                     bool assumeCurrent)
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

    for (int k = 0; k < kSxyKindCount; ++k) {
        const SxyKind kind = kKinds[k];
        SxyTable& table = out.tables[k];
        // Records of the current format replace whole records, so only the
        // places they leave free need resetting.
        const int firstReset = counts.headed ? counts.kept[k] : 0;
        if (firstReset < kSxyRecordCount) {
            resetSxyRecord(kind, table.records[firstReset]);
            for (int i = firstReset + 1; i < kSxyRecordCount; ++i) table.records[i] = table.records[firstReset];
        }
        const std::uint8_t* p = data + sectionAt[k];
        for (int i = 0; i < counts.kept[k]; ++i) {
            SxyRecord& record = table.records[i];
            if (counts.headed) {
                std::memcpy(&record, p, kSxyRecordSize);
                record.x = readU16(p + 896);
                record.y = readU16(p + 898);
                terminateFields(record);
                p += kSxyRecordSize;
            } else {
                kOldConverters[k](p, record);
                setSxyRecordUsed(kind, record, true);
                p += kOldRecordSize[k];
            }
        }
    }
    return true;
}

void normaliseSxyCase(SxyData& data)
{
    for (int k = 0; k < kSxyKindCount; ++k)
        for (SxyRecord& record : data.tables[k].records) {
            const SxySection section = sectionOf(kKinds[k], record);
            for (int f = 0; f < kSxyFieldCount; ++f) {
                const std::uint8_t type = fieldDef(section, f).type;
                if (type == B_MOJI) upperAscii(record.fields[f], kSxyFieldSize);
                // "NULL" is the text of a field without a name (the export
                // tests for it exactly); lower-cased it would name a script.
                if (type == S_MOJI && std::strcmp(record.fields[f], "NULL") != 0)
                    lowerAscii(record.fields[f], kSxyFieldSize);
            }
        }
}

bool loadEventFile(const char* path)
{
    static std::vector<std::uint8_t> file;
    std::size_t size = 0;
    if (!readWholeFileReusing(path, file, size)) {
        showError(kSxyMissing);
        return false;
    }
    Documents& docs = documents();
    EventFileCounts counts;
    if (!decodeEventFile(file.data(), size, docs.sxyData, counts)) {
        showError(kFileDamaged);
        return false;
    }
    normaliseSxyCase(docs.sxyData);
    snapshotSxy();
    copySlot(systemConfig().sxyFile, path);
    docs.sxyModified = false;
    if (documentHooks().sxyLoaded != nullptr) documentHooks().sxyLoaded();
    return true;
}

bool saveEventFile(const char* path)
{
    Documents& docs = documents();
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

    if (!writeFileAtomically(path, out.data(), fileSize)) {
        showError(kSaveFailed);
        return false;
    }
    docs.sxyModified = false;
    copySlot(systemConfig().sxyFile, path);
    if (documentHooks().sxySaved != nullptr) documentHooks().sxySaved();
    return true;
}

}  // namespace bf
