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
    ok = (close(file.fd) == 0) && ok;
    file.fd = -1;
    if (!ok) abandonOutput(file);
    return ok;
}

bool renameIntoPlace(OutputFile& file) {
    bool ok = std::rename(file.temporary.c_str(), file.target.c_str()) == 0;
    if (!ok) {
        unlink(file.temporary.c_str());
        file.failed = true;
    }
    releaseTemporary(file.held);
    file.held = -1;
    return ok;
}
}  // namespace

bool commitOutput(OutputFile& file) { return finishTemporary(file) && renameIntoPlace(file); }

bool commitOutputs(OutputFile* files, int count) {
    bool ok = true;
    for (int i = 0; i < count; ++i) ok = finishTemporary(files[i]) && ok;
    if (!ok) {
        for (int i = 0; i < count; ++i) abandonOutput(files[i]);
        return false;
    }
    for (int i = 0; i < count; ++i) ok = renameIntoPlace(files[i]) && ok;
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
