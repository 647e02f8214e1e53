// Reading whole files and writing them so that a failure never costs the old
// file: temporary file beside the target, flush, sync, rename.
#include "document/file_io.h"

#include "document/file_guard.h"
#include "platform/messages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bf {

const std::uint8_t kFileMagic[kMagicSize] = {'B', 'r', 'i', 'n', 'd', 'l', 'e', 'f', 'a', 'x', 0, 0, 0, 0, 0, 0};

bool hasFileMagic(const std::uint8_t* data, std::size_t size)
{
    return size >= 11 && std::memcmp(data, kFileMagic, 11) == 0;
}

namespace {
// Grows the buffer to `size` bytes. A large new block is mapped in one call
// before it is first written: page by page, the faults of a two-megabyte map
// file cost more than reading it.
void growBuffer(std::vector<std::uint8_t>& buffer, std::size_t size)
{
    constexpr std::size_t kPrefaultFrom = 256 * 1024;
    if (size > buffer.capacity() && size >= kPrefaultFrom) {
        buffer.reserve(size);
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(buffer.data() + buffer.size());
        const auto end = reinterpret_cast<std::uintptr_t>(buffer.data() + buffer.capacity());
        const std::uintptr_t first = (start + page - 1) & ~(page - 1);
        const std::uintptr_t last = end & ~(page - 1);
#ifdef MADV_POPULATE_WRITE
        // Only a hint: an older kernel refuses it and the pages fault as usual.
        if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
    }
    buffer.resize(size);
}
}  // namespace

namespace {
FileRead readInto(const char* path, std::vector<std::uint8_t>& buffer, std::size_t& size, std::size_t limit)
{
    size = 0;
    // Without O_NONBLOCK the open of a FIFO waits for a writer that never comes.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::NotReadable;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uint64_t>(info.st_size) <= limit;
    if (ok) noteInputFile(info.st_dev, info.st_ino);
    // One read for the size the file has now, and one more to see its end;
    // a file that grows meanwhile is read on, up to the bound.
    if (ok && buffer.size() < static_cast<std::size_t>(info.st_size) + 1)
        growBuffer(buffer, static_cast<std::size_t>(info.st_size) + 1);
    while (ok) {
        if (size == buffer.size()) {
            if (buffer.size() > limit) {
                ok = false;
                break;
            }
            growBuffer(buffer, buffer.size() * 2);
        }
        const ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (size > limit) ok = false;
    if (!ok) size = 0;
    return ok ? FileRead::Read : FileRead::NotReadable;
}
}  // namespace

bool readWholeFileReusing(const char* path, std::vector<std::uint8_t>& buffer, std::size_t& size, std::size_t limit)
{
    return readInto(path, buffer, size, limit) == FileRead::Read;
}

FileRead readFileBounded(const char* path, std::vector<std::uint8_t>& out, std::size_t limit)
{
    std::size_t size = 0;
    const FileRead result = readInto(path, out, size, limit);
    out.resize(size);
    return result;
}

bool readWholeFile(const char* path, std::vector<std::uint8_t>& out, std::size_t limit)
{
    return readFileBounded(path, out, limit) == FileRead::Read;
}

namespace {
bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            noteOutputError(errno);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder part of a path ("." when it has none), for syncing the rename.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The new file keeps the permissions of the one it replaces, or gets the
// usual ones for a new file.
void setNewFileMode(int fd, const OutputTarget& target)
{
    if (target.exists) {
        ::fchmod(fd, target.mode);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}
}  // namespace

AtomicFileWriter::AtomicFileWriter(const char* path)
{
    const OutputTarget target = resolveOutputTarget(path);
    if (target.path.empty() || target.refusal != OutputRefusal::None) return;
    target_ = target.path;
    temporary_ = temporaryPatternFor(target_);
    fd_ = createHeldTemporary(temporary_, held_);
    if (fd_ < 0) return;
    setNewFileMode(fd_, target);
    ok_ = true;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
    releaseTemporary(held_);
    held_ = -1;
    fd_ = -1;
    ok_ = false;
}

bool AtomicFileWriter::write(const void* data, std::size_t size)
{
    ok_ = ok_ && writeAll(fd_, static_cast<const std::uint8_t*>(data), size);
    return ok_;
}

bool AtomicFileWriter::commit()
{
    if (!ok_ || ::fsync(fd_) != 0) {
        if (ok_) noteOutputError(errno);
        discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    bool ok = ::close(fd) == 0;
    if (ok) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        noteOutputError(errno);
        ::unlink(temporary_.c_str());
    }
    releaseTemporary(held_);
    held_ = -1;
    if (!ok) {
        ok_ = false;
        return false;
    }
    // Make the rename itself durable; the data is safe either way.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    ok_ = false;  // committed: nothing more to write or remove
    return true;
}

std::string saveFailureText()
{
    const char* cause = outputFailureText(nullptr);
    // Translated here: the composed text is no key of the catalogue.
    if (cause == nullptr) return std::string(tr(kSaveFailed));
    return std::string(tr(kSaveFailed)) + "\n" + tr(cause);
}

bool writeFileAtomically(const char* path, const void* data, std::size_t size)
{
    AtomicFileWriter file(path);
    return file.write(data, size) && file.commit();
}

}  // namespace bf
