// Atomic replacement of export files (temporary file, fsync, rename).
#include "export/output_file.h"

#include "document/file_guard.h"
#include "export/export_text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bf {

namespace {

// The temporary file is created readable by its owner only; an export should get the
// same permissions as any file the user creates.
void giveUsualPermissions(int fd) {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

// A large export (a map image is tens of megabytes) hands its bytes to the
// disk every few megabytes while the rest is still being composed, so that the
// sync at the end waits for the last piece only. The sync still decides
// whether the file is safe; this only starts the writing sooner.
constexpr std::size_t kWritebackStep = 8u * 1024u * 1024u;

void startWriteback(OutputFile& file) {
    if (file.written - file.writebackFrom < kWritebackStep) return;
#ifdef SYNC_FILE_RANGE_WRITE
    sync_file_range(file.fd, static_cast<off_t>(file.writebackFrom), static_cast<off_t>(file.written - file.writebackFrom),
                    SYNC_FILE_RANGE_WRITE);
#endif
    file.writebackFrom = file.written;
}

}  // namespace

bool openOutput(OutputFile& file, std::string_view path) {
    file = OutputFile{};
    const OutputTarget target = resolveOutputTarget(std::string(path).c_str());
    file.target = target.path;
    if (target.refusal != OutputRefusal::None) {
        file.failed = true;
        return false;
    }
    file.temporary = temporaryPatternFor(file.target);
    file.fd = createHeldTemporary(file.temporary, file.held);
    if (file.fd < 0) {
        file.temporary.clear();
        file.failed = true;
        return false;
    }
    giveUsualPermissions(file.fd);
    return true;
}

bool writeOutput(OutputFile& file, const void* data, std::size_t size) {
    if (file.failed || file.fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t done = write(file.fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done < 0) noteOutputError(errno);
            file.failed = true;
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
        file.written += static_cast<std::size_t>(done);
    }
    startWriteback(file);
    return true;
}

namespace {
// Flushes the temporary file to the disk and closes it; on failure it is removed.
bool finishTemporary(OutputFile& file) {
    if (file.fd < 0) return false;
    bool ok = !file.failed && fdatasync(file.fd) == 0;
    if (!ok && !file.failed) noteOutputError(errno);
    ok = (close(file.fd) == 0) && ok;
    file.fd = -1;
    if (!ok) abandonOutput(file);
    return ok;
}

bool renameIntoPlace(OutputFile& file) {
    bool ok = std::rename(file.temporary.c_str(), file.target.c_str()) == 0;
    if (!ok) {
        noteOutputError(errno);
        unlink(file.temporary.c_str());
        file.failed = true;
    }
    releaseTemporary(file.held);
    file.held = -1;
    return ok;
}
}  // namespace

bool commitOutput(OutputFile& file) { return finishTemporary(file) && renameIntoPlace(file); }

namespace {
// The old file a commit replaces, kept under a second name (a hard link: the
// target itself never goes missing) until the files that belong with it are
// in place too. `exists` false: there was none, and undoing means removing.
struct KeptOld {
    std::string name;
    int held = -1;
    bool exists = false;
};

bool keepOld(const std::string& target, KeptOld& kept) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT;
    kept.exists = true;
    kept.name = temporaryPatternFor(target);
    const int fd = createHeldTemporary(kept.name, kept.held);
    if (fd < 0) return false;
    close(fd);
    unlink(kept.name.c_str());
    // A file system without hard links keeps no copy: the pair is then
    // replaced as before, one file after the other.
    if (link(target.c_str(), kept.name.c_str()) != 0) kept.name.clear();
    return true;
}

// Puts the old file back over the new one, or removes the new one when there
// was none. A copy that cannot be put back stays where it is.
void restoreOld(const std::string& target, KeptOld& kept) {
    if (!kept.exists) unlink(target.c_str());
    else if (!kept.name.empty() && std::rename(kept.name.c_str(), target.c_str()) != 0) kept.name.clear();
}

void dropKept(KeptOld& kept) {
    if (!kept.name.empty()) unlink(kept.name.c_str());
    releaseTemporary(kept.held);
    kept = KeptOld{};
}
}  // namespace

bool commitOutputs(OutputFile* files, int count) {
    bool ok = true;
    for (int i = 0; i < count; ++i) ok = finishTemporary(files[i]) && ok;
    constexpr int kMaxTogether = 4;
    KeptOld kept[kMaxTogether];
    for (int i = 0; ok && i < count; ++i) ok = i < kMaxTogether && keepOld(files[i].target, kept[i]);
    if (!ok) {
        for (int i = 0; i < count; ++i) abandonOutput(files[i]);
        for (int i = 0; i < count && i < kMaxTogether; ++i) dropKept(kept[i]);
        return false;
    }
    // Replaced one after the other; when one cannot be replaced (an immutable
    // or vanished target), the ones already replaced get their old files back.
    int placed = 0;
    while (placed < count && renameIntoPlace(files[placed])) ++placed;
    ok = placed == count;
    if (!ok) {
        for (int i = placed + 1; i < count; ++i) abandonOutput(files[i]);
        for (int i = 0; i < placed; ++i) restoreOld(files[i].target, kept[i]);
    }
    for (int i = 0; i < count; ++i) dropKept(kept[i]);
    return ok;
}

void flushText(ExportText& text, OutputFile& file) {
    writeOutput(file, text.bytes.data(), text.bytes.size());
    text.bytes.clear();
}

void abandonOutput(OutputFile& file) {
    if (file.fd >= 0) close(file.fd);
    if (!file.temporary.empty()) unlink(file.temporary.c_str());
    releaseTemporary(file.held);
    file.held = -1;
    file.temporary.clear();
    file.fd = -1;
    file.failed = true;
}

}  // namespace bf
