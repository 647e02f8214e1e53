// The Open, Save and Clear commands: the bridge from the toolbars to the
// loaders and savers. They run to their end inside one frame; the dialogs and
// questions are modal and come from the platform layer.
//
// The document layer may not call into the screens, so everything a command
// must redraw goes through the hooks below, which the screens install.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "document/hook_list.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace bf {

// What the extension of a chosen file name asks for. Compared exactly:
// "MAP" is not "map" and falls to Char like any unknown extension.
enum class FileKind : std::uint8_t { Cell = 0, Map = 1, Event = 2, Char = 3, Image = 4 };

FileKind classifyExtension(std::string_view path);

// The dialogs' lists of file kinds (FileFilter of the platform layer:
// a half-width katakana description and a pattern list).
std::span<const FileFilter> openFilters();
// The Save list of a screen (0 cells, 1 map, 2 events first); other values as 0.
std::span<const FileFilter> saveFilters(std::uint8_t screen);

// The path shown by both dialogs and handed to the loaders and savers: each
// dialog opens on the file chosen last.
struct CommandState {
    char dialogPath[kDialogPathSize];
};
CommandState& commandState();
void resetCommandState();

// Views the commands refresh, wired once by the program. A list without
// entries or a null function (a test of the commands alone) only changes the
// documents.
struct CommandHooks {
    // the current screen, for the Save list and the char refresh
    std::uint8_t (*currentScreen)();
    // after a char file was opened: refresh the char views of the current screen
    HookList<> charsLoaded;
    // after the cell screen's Clear: chars too (first question) or cells only
    HookList<bool> cellScreenCleared;
    // after clearMapData / clearSxyData: redraw the views of that document
    HookList<> mapCleared;
    HookList<> sxyCleared;
    // the map image export of the Save command's ".bmp" choice; false on failure
    bool (*exportMapImage)(const char* path, std::uint8_t screen);
};
CommandHooks& commandHooks();
void resetCommandHooks();

// The document a screen edits, as its slot in SystemConfig keeps it (empty
// when it has no file yet): on the cell screen the cell file of the bank
// shown, on the map screen the map, with the event editor open the events.
const char* screenDocumentSlot(std::uint8_t screen);

// Open dialog, then the loader that the extension names. False when cancelled.
bool openCommand();
// Save dialog with the current screen's list, opening on the screen's own
// document (or, while it has no file, in the folder of the file chosen
// last), then the saver that the extension names. False when cancelled.
bool saveCommand();
// The cell edit screen's Clear: two questions (chars and cells, or cells
// only). True when something was cleared.
bool clearCellScreenData();
// The map edit screen's Clear. True when the map was cleared.
bool clearMapData();
// The event windows' Clear. True when the events were cleared.
bool clearSxyData();

// The user-facing texts of the commands.
inline constexpr const char* kClearTitle = N_("データクリア");
inline constexpr const char* kAskClearChars = N_("キャラデータを初期化しますか？");
inline constexpr const char* kAskClearCells = N_("セルデータを初期化しますか？");
inline constexpr const char* kAskClearMap = N_("マップデータを初期化しますか？");
inline constexpr const char* kAskClearSxy = N_("SXYデータを初期化しますか？");
inline constexpr const char* kBadExtension = N_("拡張子が不正です");

}  // namespace bf
