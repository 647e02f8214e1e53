// Whole-file reading for the loaders and atomic writing for the savers.
// A path written by the Windows edition (with backslashes) opens with its
// backslashes turned into "/".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bf {

// The path as this platform opens it.
std::string nativePath(const char* path);

// Files larger than this are not the editor's (a full map file is 2 MB).
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

// Reads the whole file; false when it cannot be opened or read, or is larger
// than kMaxFileBytes.
bool readWholeFile(const char* path, std::vector<std::uint8_t>& out);
// The same into a buffer that is kept between loads: it only grows, so a
// repeated load neither allocates nor clears it. `size` is the file's length.
bool readWholeFileReusing(const char* path, std::vector<std::uint8_t>& buffer, std::size_t& size);

// A file written so that a failure never costs the old one: the bytes go to a
// temporary file beside `path`, and commit() syncs it and renames it over
// `path`. Until commit() has succeeded an old file at `path` is left as it
// was; a writer that is not committed removes its temporary file when it goes.
// When `path` is a symbolic link, the file it names is the one replaced.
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
inline constexpr const char* kFileDamaged = "ファイルが壊れています。";
inline constexpr const char* kSaveFailed = "セーブに失敗しました";

}  // namespace bf
