// The settings file save/system.c: the editor's configuration and the paths of
// the documents of the last run. Read once at start-up, written once at the
// confirmed exit. On disk it is Shift-JIS text with CR LF line ends, exactly as
// the Windows edition wrote it, so a game project can be shared between the two.
#pragma once
#include <cstdint>
#include <string>

namespace bf {

constexpr int kPathSize = 256;  // every path slot, NUL included

// The ranges the settings window enforces; the reader clamps into them so that
// no other code ever sees a bank boundary it cannot handle.
constexpr std::uint16_t kMinFullCharSize = 16, kMaxFullCharSize = 1008;
constexpr std::uint16_t kMinFullCellSize = 8, kMaxFullCellSize = 1016;
constexpr std::uint8_t kMinFullPalSize = 1, kMaxFullPalSize = 11;

constexpr std::uint8_t kUserMaster = 0;  // shows the diagnostic overlay
constexpr std::uint8_t kUserPublic = 1;

constexpr std::uint8_t kConverterVex = 0;  // ZEMB_VEX, the newer edition
constexpr std::uint8_t kConverterTz = 1;   // ZEMB_TZ, the older edition

struct SystemConfig {
    std::uint8_t colorMode;  // 32 or 24 bits per pixel
    bool fullScreen;
    std::uint8_t userLevel;  // kUserMaster / kUserPublic
    bool classicMode;        // right button undoes
    std::uint8_t converter;  // kConverterVex / kConverterTz
    std::uint16_t fullCharSize;
    std::uint16_t fullCellSize;
    std::uint8_t fullPalSize;
    char fullCharFile[kPathSize];
    char partCharFile[kPathSize];
    char fullCellFile[kPathSize];
    char partCellFile[kPathSize];
    char mapFile[kPathSize];
    char sxyFile[kPathSize];
    char startDirectory[kPathSize];
};

SystemConfig& systemConfig();
// Everything zero and every path empty, as before the file is read.
void resetSystemConfig();

// Called whenever colorMode is set (from the file or the defaults), so that the
// drawing layer can choose its char pixel packer. Null: nobody listens.
using ColorModeHook = void (*)(std::uint8_t colorMode);
void setColorModeHook(ColorModeHook hook);

inline constexpr const char* kSystemFilePath = "save/system.c";

// What the reader found. A file that exists but cannot be read (permissions,
// a FIFO, a device, a folder, a size no system file has) or that is not a
// system file (control bytes: a binary file) gives the defaults, as a missing
// one does; the start-up says so, and the exit keeps that file aside instead
// of writing over it.
enum class SystemFileState { Missing, Read, NotReadable, NotSystemFile };

// Reads save/system.c under the working directory into SystemConfig (defaults
// when it is missing or unusable), then records the working directory as
// startDirectory.
void readSystemFile();
// What the last readSystemFile found.
SystemFileState systemFileState();
// The same from an explicit file; startDirectory is not touched.
SystemFileState readSystemFileAt(const char* path);
// One line piece of at most 256 bytes (the buffer is modified); applies a
// recognised key and returns true only for the end marker ".end".
bool parseSystemLine(char line[kPathSize]);
// Writes startDirectory/save/system.c anew, atomically. When the file read at
// start-up existed but was unusable, it is first renamed to
// "system.c.unreadable" (or "system.c.unreadable-2", ...) and nothing is
// written if that fails: a file the editor could not read is never replaced.
struct SystemFileWrite {
    bool ok = false;
    std::string path;     // the system file, absolute
    std::string keptAs;   // where the unusable file was moved, or empty
};
SystemFileWrite writeSystemFile();
// The same to an explicit file; false when it could not be written.
bool writeSystemFileAt(const char* path);

}  // namespace bf
