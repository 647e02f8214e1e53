// Reading whole files and writing them so that a failure never costs the old
// file: temporary file beside the target, flush, sync, rename.
#include "document/file_io.h"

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

std::string nativePath(const char* path)
{
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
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

bool readWholeFileReusing(const char* path, std::vector<std::uint8_t>& buffer, std::size_t& size)
{
    size = 0;
    const std::string native = nativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uint64_t>(info.st_size) <= kMaxFileBytes;
    // One read for the size the file has now, and one more to see its end;
    // a file that grows meanwhile is read on, up to the limit.
    if (ok && buffer.size() < static_cast<std::size_t>(info.st_size) + 1)
        growBuffer(buffer, static_cast<std::size_t>(info.st_size) + 1);
    while (ok) {
        if (size == buffer.size()) {
            if (buffer.size() > kMaxFileBytes) {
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
    if (!ok) size = 0;
    return ok;
}

bool readWholeFile(const char* path, std::vector<std::uint8_t>& out)
{
    std::size_t size = 0;
    const bool ok = readWholeFileReusing(path, out, size);
    out.resize(size);
    return ok;
}

namespace {
bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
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
void setNewFileMode(int fd, const std::string& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}
}  // namespace

namespace {
// A save through a symbolic link replaces the file the link names, so that
// the link stays and the file it shares is the one that changes.
std::string resolvedTarget(const char* path)
{
    std::string target = nativePath(path);
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    char* const real = ::realpath(target.c_str(), nullptr);
    if (real == nullptr) return target;  // a dangling link is replaced by the file
    target = real;
    std::free(real);
    return target;
}
}  // namespace

AtomicFileWriter::AtomicFileWriter(const char* path) : target_(resolvedTarget(path))
{
    if (target_.empty()) return;
    temporary_ = target_ + ".XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) return;
    setNewFileMode(fd_, target_);
    ok_ = true;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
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
        discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    bool ok = ::close(fd) == 0;
    if (ok) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary_.c_str());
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

bool writeFileAtomically(const char* path, const void* data, std::size_t size)
{
    AtomicFileWriter file(path);
    return file.write(data, size) && file.commit();
}

}  // namespace bf
