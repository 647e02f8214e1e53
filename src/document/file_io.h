// Whole-file reading for the loaders and atomic writing for the savers.
// A path written by the Windows edition (with backslashes) opens with its
// backslashes turned into "/".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace bf {

// The path as this platform opens it.
std::string nativePath(const char* path);

// Files larger than this are not the editor's (a full map file is 2 MB).
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
// The bound of the game project's text files (the system file, the
// definitions, their option lists, the object list): a few kilobytes each.
constexpr std::size_t kMaxTextFileBytes = 4u * 1024u * 1024u;

// How a read went. A name that exists but is not a regular file (a FIFO, a
// device, a socket, a folder, or a link to one), that cannot be opened or
// read, or whose file is larger than the bound is NotReadable. Nothing ever
// waits: the file is opened without blocking, so a FIFO is refused at once.
enum class FileRead { Read, Missing, NotReadable };
FileRead readFileBounded(const char* path, std::vector<std::uint8_t>& out, std::size_t limit);

// Reads the whole file; false for anything but FileRead::Read.
bool readWholeFile(const char* path, std::vector<std::uint8_t>& out, std::size_t limit = kMaxFileBytes);
// The same into a buffer that is kept between loads: it only grows, so a
// repeated load neither allocates nor clears it. `size` is the file's length.
bool readWholeFileReusing(const char* path, std::vector<std::uint8_t>& buffer, std::size_t& size,
                          std::size_t limit = kMaxFileBytes);

// A file written so that a failure never costs the old one: the bytes go to a
// temporary file beside `path`, and commit() syncs it and renames it over
// `path`. Until commit() has succeeded an old file at `path` is left as it
// was; a writer that is not committed removes its temporary file when it goes.
// When `path` is a symbolic link, the file it names is the one replaced; a
// target that is not a regular file is never replaced (see file_guard.h).
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const char* path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything has failed, the opening included.
    bool write(const void* data, std::size_t size);
    // Syncs, closes and renames; syncs the folder so that the rename lasts.
    bool commit();

private:
    void discard();
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int held_ = -1;  // the temporary file's slot in the signal-time clean-up
    bool ok_ = false;
};

// The whole file in one piece, the same way.
bool writeFileAtomically(const char* path, const void* data, std::size_t size);

// The 16-byte magic of the editor's own files: "Brindlefax" and six zero bytes.
constexpr std::size_t kMagicSize = 16;
extern const std::uint8_t kFileMagic[kMagicSize];
// A file is headed when it starts with "Brindlefax" and a zero byte (bytes 11
// to 15 are not compared).
bool hasFileMagic(const std::uint8_t* data, std::size_t size);

// Little-endian readers over a buffer whose length was checked beforehand.
inline std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void putU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The texts every loader and saver shares.
inline constexpr const char* kFileDamaged = N_("ファイルが壊れています。");
inline constexpr const char* kSaveFailed = N_("セーブに失敗しました");

}  // namespace bf
