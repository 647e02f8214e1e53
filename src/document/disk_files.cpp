// The on-disk stamps of the documents' files.
#include "document/disk_files.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "document/file_io.h"
#include "document/path_text.h"
#include "platform/platform.h"

namespace bf {
namespace {

DiskFiles gDiskFiles;

// One spelling per file, whether it came from a slot (relative to the
// project) or from a dialog (absolute), so that a save finds its load.
std::string absoluteForm(const char* path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    return absolute.lexically_normal().string();
}

int index(DiskFile which) { return static_cast<int>(which); }

}  // namespace

DiskFile charDiskFile(std::uint8_t bank) { return bank == 0 ? DiskFile::FullChars : DiskFile::PartChars; }
DiskFile paletteDiskFile(std::uint8_t bank) { return bank == 0 ? DiskFile::FullPalettes : DiskFile::PartPalettes; }
DiskFile cellDiskFile(std::uint8_t bank) { return bank == 0 ? DiskFile::FullCells : DiskFile::PartCells; }

DiskStamp diskStampOf(const char* path) {
    DiskStamp stamp;
    struct stat info {};
    if (::stat(path, &info) != 0) return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool sameDiskStamp(const DiskStamp& a, const DiskStamp& b) {
    if (a.exists != b.exists) return false;
    return !a.exists || (a.device == b.device && a.inode == b.inode && a.size == b.size &&
                         a.modifiedNs == b.modifiedNs);
}

DiskFiles& diskFiles() { return gDiskFiles; }
void resetDiskFiles() { gDiskFiles = DiskFiles{}; }

void noteDiskFile(DiskFile which, const char* path) {
    copySlot(gDiskFiles.paths[index(which)], absoluteForm(path).c_str());
    gDiskFiles.stamps[index(which)] = diskStampOf(path);
}

bool diskFileAsNoted(DiskFile which, const char* path) {
    return absoluteForm(path) == gDiskFiles.paths[index(which)] &&
           sameDiskStamp(gDiskFiles.stamps[index(which)], diskStampOf(path));
}

bool confirmOverwriteOfChanged(DiskFile which, const char* path) {
    // Only the file the document came from: any other existing file was
    // confirmed by the Save dialog.
    if (absoluteForm(path) != gDiskFiles.paths[index(which)] || diskFileAsNoted(which, path)) return true;
    if (!diskStampOf(path).exists) return true;   // nothing left to overwrite
    const std::string text = std::string(path) + "\n" + tr(kAskOverwriteChanged);
    return platform().messageBox(tr(kChangedOnDiskTitle), text.c_str(), MessageKind::Question);
}

}  // namespace bf
