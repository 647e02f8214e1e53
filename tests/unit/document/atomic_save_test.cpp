// Saving never costs the old file: a write that fails part-way (a file-size
// limit stands in for a full disk), a rename that fails, and a missing folder
// all leave the old file as it was, no temporary file, the document still
// modified and the save message shown. A save through a link keeps the link.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include "doc_test_util.h"
#include "document/file_guard.h"
#include "document/cell_file.h"
#include "document/event_file.h"
#include "document/map_file.h"

namespace bf::test {
namespace {

struct Saver {
    const char* name;
    bool (*save)(const char*);
    bool& (*modified)();
};

const Saver kSavers[] = {
    {"cells", saveCellFile, []() -> bool& { return documents().fullCellsModified; }},
    {"map", saveMapFile, []() -> bool& { return documents().mapModified; }},
    {"events", saveEventFile, []() -> bool& { return documents().sxyModified; }},
};

class AtomicSave : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // enough content that every file is larger than the size limit below
        Documents& d = documents();
        for (int i = 0; i < 100; ++i) d.cellSet.cells[i].entries[0].charNo = 1;
        d.mapData.squares[40][40].cell = 1;
        for (int i = 0; i < 5; ++i) setSxyRecordUsed(SXY_POS, d.sxyData.tables[SXY_POS].records[i], true);
    }

    void expectUnharmed(const Saver& saver, const Bytes& oldBytes)
    {
        EXPECT_EQ(errors(), std::vector<std::string>{kSaveFailed}) << saver.name;
        EXPECT_TRUE(saver.modified()) << saver.name;
        EXPECT_EQ(readBytes(dir / "target"), oldBytes) << saver.name;
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"target"}) << saver.name;
    }
};

TEST_F(AtomicSave, AWriteThatFailsPartWayKeepsTheOldFile)
{
    const Bytes oldBytes(50, 0x42);
    std::signal(SIGXFSZ, SIG_IGN);
    for (const Saver& saver : kSavers) {
        shownErrors().clear();
        writeBytes(dir / "target", oldBytes);
        saver.modified() = true;
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = saver.save(pathOf("target").c_str());
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(saved) << saver.name;
        expectUnharmed(saver, oldBytes);
    }

    // A large map goes out in several writes; one failing late is the same.
    shownErrors().clear();
    documents().mapData.squares[1000][1000].cell = 1;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 1024 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool saved = saveMapFile(pathOf("target").c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    expectUnharmed(kSavers[1], oldBytes);
}

TEST_F(AtomicSave, ARenameThatFailsKeepsTheOldFile)
{
    for (const Saver& saver : kSavers) {
        shownErrors().clear();
        std::filesystem::remove_all(dir / "target");
        std::filesystem::create_directories(dir / "target/inside");  // cannot be replaced by a file
        saver.modified() = true;
        EXPECT_FALSE(saver.save(pathOf("target").c_str())) << saver.name;
        const std::string named = std::string(kSaveFailed) + "\n" + kOutputNotRegular;   // the cause named
        EXPECT_EQ(errors(), std::vector<std::string>{named}) << saver.name;
        EXPECT_TRUE(saver.modified()) << saver.name;
        EXPECT_TRUE(std::filesystem::is_directory(dir / "target/inside"));
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"target"}) << saver.name;
    }
}

TEST_F(AtomicSave, AMissingFolderFailsWithTheMessage)
{
    for (const Saver& saver : kSavers) {
        shownErrors().clear();
        saver.modified() = true;
        std::strcpy(systemConfig().mapFile, "/old.map");
        EXPECT_FALSE(saver.save(pathOf("no/such/folder.x").c_str())) << saver.name;
        EXPECT_EQ(errors(), std::vector<std::string>{kSaveFailed}) << saver.name;
        EXPECT_TRUE(saver.modified()) << saver.name;
        EXPECT_STREQ(systemConfig().mapFile, "/old.map");
    }
}

TEST_F(AtomicSave, ASuccessfulSaveReplacesTheFileAndKeepsItsPermissions)
{
    writeBytes(dir / "target", Bytes(50, 0x42));
    std::filesystem::permissions(dir / "target", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_read);
    ASSERT_TRUE(saveMapFile(pathOf("target").c_str()));
    EXPECT_EQ(readBytes(dir / "target").size(), 159u + 2 * 41 * 41);
    EXPECT_EQ(std::filesystem::status(dir / "target").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"target"});
}

TEST_F(AtomicSave, ASaveThroughALinkReplacesTheFileItNames)
{
    std::filesystem::create_directories(dir / "shared");
    writeBytes(dir / "shared/town.map", Bytes(50, 0x42));
    std::filesystem::create_symlink("shared/town.map", dir / "link.map");
    ASSERT_TRUE(saveMapFile(pathOf("link.map").c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.map"));
    EXPECT_EQ(readBytes(dir / "shared/town.map").size(), 159u + 2 * 41 * 41);
    EXPECT_EQ(filesIn(dir / "shared"), std::vector<std::string>{"town.map"});
}

// A save never replaces a FIFO, a socket or a folder (nor a link to one):
// the saver's message, and the name keeps what it was.
TEST_F(AtomicSave, OnlyARegularFileOrAMissingNameIsReplaced)
{
    ASSERT_EQ(::mkfifo(pathOf("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo", dir / "link");
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"fifo", "link", "folder"})
        for (const Saver& saver : kSavers) {
            shownErrors().clear();
            EXPECT_FALSE(saver.save(pathOf(name).c_str())) << saver.name << " " << name;
            const std::string named = std::string(kSaveFailed) + "\n" + kOutputNotRegular;
            EXPECT_EQ(errors(), std::vector<std::string>{named}) << saver.name << " " << name;
        }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"fifo", "folder", "link"}));
}

// The temporary name stays within the file-name limit whenever the final
// name does: a name of 255 bytes is saved.
TEST_F(AtomicSave, TheLongestFileNameIsSaved)
{
    const std::string name = std::string(251, 'm') + ".map";
    ASSERT_TRUE(saveMapFile(pathOf(name).c_str()));
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{name});
}

}  // namespace
}  // namespace bf::test
