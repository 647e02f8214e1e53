// Shared by the document tests: a fresh start of every global record, a
// temporary folder, a sink that records the error texts, and a small builder
// for hand-made little-endian files.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/file_io.h"
#include "document/system_file.h"

namespace bf::test {

inline std::vector<std::string>& shownErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

inline void recordError(std::string_view, std::string_view text) { shownErrors().emplace_back(text); }

using Bytes = std::vector<std::uint8_t>;

struct ByteWriter {
    Bytes bytes;
    ByteWriter& u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); return *this; }
    ByteWriter& u16(unsigned v) { u8(v & 0xFF); return u8((v >> 8) & 0xFF); }
    ByteWriter& u32(std::uint32_t v) { u16(v & 0xFFFF); return u16(v >> 16); }
    ByteWriter& magic() { text("Brindlefax", 16); return *this; }
    // A text in a zero-filled field of `size` bytes.
    ByteWriter& text(const std::string& s, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
        return *this;
    }
    ByteWriter& zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
};

inline Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Each test starts from the editor's start-up state in a folder of its own.
class DocumentTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        resetSystemConfig();
        systemConfig().colorMode = 32;
        systemConfig().fullCharSize = 512;
        systemConfig().fullCellSize = 512;
        systemConfig().fullPalSize = 8;
        resetDocuments();
        resetDocumentHooks();
        resetSxyDefinitions();
        resetObjCharTable();
        shownErrors().clear();
        setErrorSink(recordError);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("bf_doc_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    void TearDown() override
    {
        setErrorSink(nullptr);
        std::error_code ignored;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir, ignored);
    }

    std::string pathOf(const std::string& name) const { return (dir / name).string(); }

    // A 256-byte path buffer as the loaders take it.
    struct PathBuffer {
        char text[kPathSize] = {};
    };
    PathBuffer bufferOf(const std::string& name) const
    {
        PathBuffer buffer;
        const std::string path = pathOf(name);
        path.copy(buffer.text, kPathSize - 1);
        return buffer;
    }

    std::vector<std::string> errors() const { return shownErrors(); }

    // Files of the folder other than the ones named: leftovers of a save.
    std::vector<std::string> filesIn(const std::filesystem::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace bf::test
