// The message catalogue: the language chosen from the environment, and a .mo
// file read by our own code rather than through setlocale and glibc's
// gettext, which ignores LANGUAGE under the C locale and finds nothing for a
// locale the machine does not have installed. The user's settings alone
// decide, as they do for every other desktop program.
//
// A .mo file (little- or big-endian 32-bit words):
//   0 magic 0x950412de, 4 revision (major 0 or 1), 8 number of strings N,
//   12 offset of the source table, 16 offset of the translation table,
//   each table N pairs {length, offset} of NUL-terminated strings, the source
//   strings sorted bytewise. (An entry with plural forms holds them separated
//   by NUL: its first form is the one shown.)
#include "platform/messages.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bf {

namespace {

constexpr const char* kDomain = "brindlefax";
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

struct Entry {
    const char* source;        // NUL-terminated inside the buffer
    const char* translation;
    std::uint32_t translationLength;
};

struct Catalogue {
    Language language = Language::Japanese;
    std::vector<char> bytes;   // the file, a NUL appended
    std::vector<Entry> entries;  // sorted by source
};

Catalogue gCatalogue;

const char* environmentValue(const char* name) { return std::getenv(name); }

bool startsWithLanguage(std::string_view value, std::string_view code) {
    return value.substr(0, code.size()) == code &&
           (value.size() == code.size() || value[code.size()] == '_' || value[code.size()] == '.' ||
            value[code.size()] == '@');
}

std::uint32_t word(const std::vector<char>& bytes, std::size_t at, bool swapped) {
    std::uint32_t w;
    std::memcpy(&w, bytes.data() + at, 4);
    return swapped ? __builtin_bswap32(w) : w;
}

// The whole file checked before anything is kept: every string inside the
// file and terminated, the sources in order (the lookup is a binary search).
bool readCatalogue(std::vector<char>&& bytes, Catalogue& out) {
    const std::size_t size = bytes.size();
    if (size < 20) return false;
    std::uint32_t magic;
    std::memcpy(&magic, bytes.data(), 4);
    if (magic != kMagic && magic != kSwappedMagic) return false;
    const bool swapped = magic == kSwappedMagic;
    if ((word(bytes, 4, swapped) >> 16) > 1) return false;
    const std::uint64_t count = word(bytes, 8, swapped);
    const std::uint64_t sources = word(bytes, 12, swapped);
    const std::uint64_t translations = word(bytes, 16, swapped);
    if (sources + count * 8 > size || translations + count * 8 > size) return false;
    bytes.push_back('\0');
    std::vector<Entry> entries;
    entries.reserve(count);
    auto string = [&](std::uint64_t table, std::uint64_t i, std::uint32_t& length) -> const char* {
        length = word(bytes, table + i * 8, swapped);
        const std::uint64_t at = word(bytes, table + i * 8 + 4, swapped);
        if (at + length >= size || bytes[at + length] != '\0') return nullptr;
        return bytes.data() + at;
    };
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint32_t sourceLength = 0, translationLength = 0;
        const char* source = string(sources, i, sourceLength);
        const char* translation = string(translations, i, translationLength);
        if (source == nullptr || translation == nullptr) return false;
        if (!entries.empty() && std::strcmp(entries.back().source, source) >= 0) return false;
        entries.push_back({source, translation, translationLength});
    }
    out.bytes = std::move(bytes);
    out.entries = std::move(entries);
    return true;
}

// The empty source is the catalogue's header, never a text.
const Entry* find(std::string_view msgid) {
    if (msgid.empty()) return nullptr;
    std::size_t low = 0, high = gCatalogue.entries.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        const int order = std::string_view(gCatalogue.entries[mid].source).compare(msgid);
        if (order == 0) return &gCatalogue.entries[mid];
        if (order < 0) low = mid + 1;
        else high = mid;
    }
    return nullptr;
}

// The folder of the running program, through /proc (the link is resolved, so
// a program started through a symbolic link still finds its share/ folder).
std::string programFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string folder(path, static_cast<std::size_t>(n));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

}  // namespace

Language languageFromEnvironment(const char* (*lookup)(const char*)) {
    if (lookup == nullptr) lookup = environmentValue;
    const char* list = lookup("LANGUAGE");
    if (list != nullptr && *list != '\0') {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (startsWithLanguage(entry, "en")) return Language::English;
            if (startsWithLanguage(entry, "ja")) return Language::Japanese;
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
        return Language::Japanese;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value != nullptr && *value != '\0')
            return startsWithLanguage(value, "en") ? Language::English : Language::Japanese;
    }
    return Language::Japanese;
}

bool useCatalogue(const char* path) {
    resetMessages();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Catalogue loaded;
    if (in.bad() || !readCatalogue(std::move(bytes), loaded)) return false;
    loaded.language = Language::English;
    gCatalogue = std::move(loaded);
    return true;
}

bool useLanguage(Language language) {
    if (language == Language::Japanese) {
        resetMessages();
        return true;
    }
    const std::string path = programFolder() + "/../share/locale/en/LC_MESSAGES/" + kDomain + ".mo";
    return useCatalogue(path.c_str());
}

void resetMessages() { gCatalogue = Catalogue{}; }

Language currentLanguage() { return gCatalogue.language; }

const char* tr(const char* msgid) {
    const Entry* e = find(msgid);
    return e != nullptr && e->translationLength > 0 ? e->translation : msgid;
}

std::string_view tr(std::string_view msgid) {
    const Entry* e = find(msgid);
    return e != nullptr && e->translationLength > 0 ? std::string_view(e->translation) : msgid;
}

std::string formatText(const char* pattern, ...) {
    std::va_list args;
    va_start(args, pattern);
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

}  // namespace bf
