// Shared text operations of the text exports.
#include "export/export_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace bf {

namespace {

// Start of the file name: one past the last "/" or "\" of the path.
std::size_t fileNameStart(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// A slot or field may carry its NUL terminator inside the view; stop there.
std::string_view untilTerminator(std::string_view text) {
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

bool isCIdentifier(std::string_view name) {
    // A leading digit is refused here, so the loop below only has to check each character's class;
    // the empty name is refused too.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string baseNameOf(std::string_view path) {
    path = untilTerminator(path);
    std::string_view name = path.substr(fileNameStart(path));
    // The first dot of the name, not the last: "town.bak.cel" gives "town".
    std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name.substr(0, 255));
}

std::string slotFileName(std::string_view slot) {
    slot = untilTerminator(slot);
    return std::string(slot.substr(fileNameStart(slot)));
}

std::string hexLiteral(std::uint32_t value, int width) {
    ExportText out;
    putHex(out, value, width);
    return out.bytes;
}

bool isAllDigits(std::string_view text) {
    // The 64-character cut comes before the terminator search, so anything after the 64th
    // character is never checked.
    text = untilTerminator(text.substr(0, std::min<std::size_t>(text.size(), 64)));
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void put(ExportText& out, std::string_view text) {
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            out.bytes.append(text);
            return;
        }
        out.bytes.append(text.substr(0, nl));
        out.bytes.append("\r\n");
        // Each "\n" becomes CR LF: "a\nb" appends "a", CR LF, "b". A piece without a newline is
        // appended unchanged.
        text.remove_prefix(nl + 1);
    }
}

void putHex(ExportText& out, std::uint32_t value, int width) {
    char digits[10] = {'0', 'x'};
    int count = 1;
    for (std::uint32_t v = value >> 4; v != 0; v >>= 4) ++count;
    // Digit count of 0x1a3 is 3: with width 2 it stays "0x1a3", with width 4 it becomes "0x01a3".
    count = std::max(count, std::clamp(width, 2, 8));
    // The buffer holds "0x" and up to eight digits, the most a 32-bit value or the clamped width
    // needs.
    for (int i = count - 1; i >= 0; --i, value >>= 4) digits[2 + i] = kHexDigits[value & 0xF];
    out.bytes.append(digits, static_cast<std::size_t>(2 + count));
}

void putDecimal(ExportText& out, long value) {
    char digits[24];
    // 24 characters hold any 64-bit long with its sign; result.ptr marks the end of the digits.
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.bytes.append(digits, result.ptr);
}

}  // namespace bf
