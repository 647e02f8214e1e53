// The message catalogue reader on the build tree's real English catalogue,
// and on damaged copies of it, which must leave every text in Japanese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/messages.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

const fs::path kCatalogue = fs::path(BF_BINARY_DIR) / "share/locale/en/LC_MESSAGES/brindlefax.mo";

class Messages : public ::testing::Test {
protected:
    void TearDown() override { resetMessages(); }
};

TEST_F(Messages, TheEnglishCatalogueTranslatesAndLeavesUnknownTextsAsWritten) {
    ASSERT_TRUE(useCatalogue(kCatalogue.c_str())) << kCatalogue;
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_STREQ(tr("エラー"), "Error");
    EXPECT_EQ(tr(std::string_view("ファイルが壊れています。")), "The file is damaged.");
    EXPECT_STREQ(tr("カタログにない文"), "カタログにない文");
    EXPECT_STREQ(tr(""), "");   // the header is never a text
    resetMessages();
    EXPECT_STREQ(tr("エラー"), "エラー");
}

// The program's own folder decides where the catalogue is looked for: this
// test program lives in the build tree beside share/.
TEST_F(Messages, UseLanguageFindsTheCatalogueBesideTheProgram) {
    ASSERT_TRUE(useLanguage(Language::English));
    EXPECT_STREQ(tr("はい"), "Yes");
    ASSERT_TRUE(useLanguage(Language::Japanese));
    EXPECT_STREQ(tr("はい"), "はい");
}

TEST_F(Messages, ADamagedCatalogueKeepsTheJapaneseTexts) {
    std::ifstream in(kCatalogue, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 64u);
    const fs::path damaged = fs::temp_directory_path() / "brindlefax-damaged.mo";
    auto tryCatalogue = [&](const std::string& content) {
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << content;
        const bool loaded = useCatalogue(damaged.c_str());
        EXPECT_FALSE(loaded);
        EXPECT_STREQ(tr("エラー"), "エラー");
        EXPECT_EQ(currentLanguage(), Language::Japanese);
    };
    for (std::size_t size : {std::size_t{0}, std::size_t{19}, std::size_t{40}, bytes.size() / 2, bytes.size() - 1})
        tryCatalogue(bytes.substr(0, size));
    std::string badMagic = bytes;
    badMagic[0] ^= 0x55;
    tryCatalogue(badMagic);
    std::string hugeCount = bytes;
    hugeCount[11] = '\x7f';   // the number of strings, far past the file
    tryCatalogue(hugeCount);
    fs::remove(damaged);
    EXPECT_FALSE(useCatalogue("/nonexistent/brindlefax.mo"));
}

}  // namespace
}  // namespace bf
