// Helpers of the export tests: a fresh working folder per test (the text
// exports write into the working directory), little-endian file building,
// and reading back what an export wrote.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/system_file.h"

namespace bf::test {

inline std::vector<std::string>& sunkErrors() {
    static std::vector<std::string> errors;
    return errors;
}

// Each test runs in its own empty folder, with fresh documents and settings and
// an error sink that records the texts.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/bf-export-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        resetSystemConfig();
        resetSxyDefinitions();
        resetObjCharTable();
        resetDocuments();
        sunkErrors().clear();
        setErrorSink([](std::string_view, std::string_view text) { sunkErrors().emplace_back(text); });
    }
    void TearDown() override {
        setErrorSink(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& u8(unsigned v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& magic() {
        for (char c : std::string("Brindlefax")) u8(static_cast<unsigned char>(c));
        for (int i = 0; i < 6; ++i) u8(0);
        return *this;
    }
    Bytes& raw(const void* p, std::size_t n) {
        auto b = static_cast<const std::uint8_t*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
};

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void setSlot(char (&slot)[kPathSize], const std::string& text) {
    std::fill(std::begin(slot), std::end(slot), '\0');
    text.copy(slot, kPathSize - 1);
}

// The files of the working folder, for "nothing else was written".
inline std::vector<std::string> folderEntries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace bf::test
