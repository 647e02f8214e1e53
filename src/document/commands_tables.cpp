// The file kinds and the dialogs' lists of them, as data.
#include "document/commands.h"

#include <array>

#include "platform/messages.h"

namespace bf {
namespace {

// A lowercase extension without its dot and the kind it opens as.
struct ExtensionRow {
    std::string_view extension;
    FileKind kind;
};

// Matched exactly and case-sensitively, so "CEL" falls through to Char.
constexpr std::array<ExtensionRow, 6> kExtensions{{
    {"cell", FileKind::Cell},
    {"cel", FileKind::Cell},
    {"map", FileKind::Map},
    {"evt", FileKind::Event},
    {"sch", FileKind::Char},
    {"bmp", FileKind::Image},
}};

// The save lists below reuse these four filters in different orders.
constexpr FileFilter kCells{N_("ｾﾙ(*.cel)"), "*.cel"};
constexpr FileFilter kMap{N_("ﾏｯﾌﾟ(*.map)"), "*.map"};
constexpr FileFilter kSxy{"sxy(*.evt)", "*.evt"};
constexpr FileFilter kImage{N_("ﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp)"), "*.bmp"};

// The first entry joins every editable pattern; no bmp filter is offered for opening.
constexpr std::array<FileFilter, 5> kOpenList{{
    {N_("ｴﾃﾞｨｯﾄﾌｧｲﾙ(*.sch;*.cell;*.cel;*.map;*.evt)"), "*.sch;*.cell;*.cel;*.map;*.evt"},
    {N_("ｷｬﾗ(*.sch)"), "*.sch"},
    {N_("ｾﾙ(*.cell;*.cel)"), "*.cell;*.cel"},
    {N_("ﾏｯﾌﾟ(*.map)"), "*.map"},
    {"sxy(*.evt)", "*.evt"},
}};

// The kind the user works on in that screen comes first.
constexpr std::array<FileFilter, 4> kSaveCellScreen{{kCells, kMap, kSxy, kImage}};
constexpr std::array<FileFilter, 4> kSaveMapScreen{{kMap, kCells, kSxy, kImage}};
constexpr std::array<FileFilter, 4> kSaveEventWindows{{kSxy, kCells, kMap, kImage}};

}  // namespace

FileKind classifyExtension(std::string_view path) {
    // Only the file name counts: folders with full stops are common here.
    const std::size_t sep = path.find_last_of("/\\");
    // For "a.b/map" only "map" is searched, which finds no dot, so the path is Char, not Map.
    const std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return FileKind::Char;
    // Only the text after the last dot counts: "x.tar.map" gives "map", so Map.
    const std::string_view ext = name.substr(dot + 1);
    for (const ExtensionRow& row : kExtensions) {
        if (row.extension == ext) return row.kind;
    }
    // Unknown extensions, like names without a dot, open as character files.
    return FileKind::Char;
}

std::span<const FileFilter> openFilters() { return kOpenList; }

// Screen 1 lists the map filter first and 2 the event one; any other value, 0 included, lists the
// cell one first.
std::span<const FileFilter> saveFilters(std::uint8_t screen) {
    switch (screen) {
        case 1: return kSaveMapScreen;
        case 2: return kSaveEventWindows;
        default: return kSaveCellScreen;
    }
}

}  // namespace bf
