// Export output: a file larger than the writeback step arrives whole, and an
// abandoned output leaves the old file and no temporary file behind, however
// much of it was already handed to the disk.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "export/output_file.h"
#include "export_test_support.h"

namespace bf::test {
namespace {

class OutputFileTest : public ExportTest {};

// Pieces of an odd length, so that the writeback ranges never fall on round
// offsets; more than two steps of eight megabytes in all.
std::vector<std::uint8_t> piece(int n) {
    std::vector<std::uint8_t> bytes(1024 * 1024 + 7);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + static_cast<std::size_t>(n));
    return bytes;
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(OutputFileTest, LargeOutputArrivesWholeAndAbandoningKeepsTheOldFile) {
    constexpr int kPieces = 19;
    std::vector<std::uint8_t> expected;
    OutputFile file;
    ASSERT_TRUE(openOutput(file, "big.bin"));
    for (int n = 0; n < kPieces; ++n) {
        const std::vector<std::uint8_t> bytes = piece(n);
        ASSERT_TRUE(writeOutput(file, bytes.data(), bytes.size()));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    ASSERT_TRUE(commitOutput(file));
    EXPECT_TRUE(fileBytes("big.bin") == expected);

    OutputFile second;
    ASSERT_TRUE(openOutput(second, "big.bin"));
    for (int n = 0; n < kPieces; ++n) {
        const std::vector<std::uint8_t> bytes = piece(n + 1);
        ASSERT_TRUE(writeOutput(second, bytes.data(), bytes.size()));
    }
    abandonOutput(second);
    EXPECT_TRUE(fileBytes("big.bin") == expected);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"big.bin"});
}

}  // namespace
}  // namespace bf::test
