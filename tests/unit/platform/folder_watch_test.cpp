// The kernel's folder watch behind the real platform: what a converter, git
// and an editor's atomic save do to a file arrives as the notices the editor
// takes, and nothing waits when nothing changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/folder_watch.h"

namespace fs = std::filesystem;

namespace bf {
namespace {

struct Seen {
    FileNoticeKind kind;
    std::string name;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> takeAll(int folder) {
    std::vector<Seen> seen;
    FileNotice notice;
    while (folderWatchTake(notice)) {
        EXPECT_EQ(notice.folder, folder);
        seen.push_back({notice.kind, notice.name});
    }
    return seen;
}

void write(const fs::path& file, const char* text) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

TEST(FolderWatch, WritesRenamesAndRemovalsArriveAsNotices) {
    const fs::path dir = fs::temp_directory_path() / ("bf_folder_watch_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    write(dir / "town.scl", "old");

    const int folder = folderWatchAdd(dir.c_str());
    ASSERT_GE(folder, 0);
    EXPECT_EQ(folderWatchAdd((dir / "sub" / "..").c_str()), folder);   // the same folder, another name
    FileNotice notice;
    EXPECT_FALSE(folderWatchTake(notice));   // nothing changed: nothing waits

    write(dir / "town.scl", "new");   // written in place
    EXPECT_EQ(takeAll(folder), (std::vector<Seen>{{FileNoticeKind::Written, "town.scl"}}));

    write(dir / "town.scl.tmp", "newer");   // written beside and renamed over it
    fs::rename(dir / "town.scl.tmp", dir / "town.scl");
    EXPECT_EQ(takeAll(folder), (std::vector<Seen>{{FileNoticeKind::Created, "town.scl.tmp"},
                                                  {FileNoticeKind::Written, "town.scl.tmp"},
                                                  {FileNoticeKind::Removed, "town.scl.tmp"},
                                                  {FileNoticeKind::Written, "town.scl"}}));

    fs::remove(dir / "town.scl");
    fs::create_directory(dir / "new_folder");   // folders are no files' notices
    EXPECT_EQ(takeAll(folder), (std::vector<Seen>{{FileNoticeKind::Removed, "town.scl"}}));

    folderWatchClose();
    write(dir / "town.scl", "after");
    EXPECT_FALSE(folderWatchTake(notice));
    EXPECT_LT(folderWatchAdd((dir / "missing").c_str()), 0);
    folderWatchClose();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bf
