// Shared by the loader fuzz targets: the loaders read real files, so each
// input is written to a file in a folder of this process, and every error
// text goes nowhere.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/system_file.h"

namespace bf::fuzz {

inline const std::string& fuzzFolder()
{
    static const std::string folder = [] {
        std::string f = "/tmp/bf_fuzz_" + std::to_string(::getpid());
        std::system(("mkdir -p '" + f + "/sxy' '" + f + "/obj_char'").c_str());
        return f;
    }();
    return folder;
}

inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

inline void ignoreErrors(std::string_view, std::string_view) {}

// The editor's start-up state with chars loaded, so every loader gets past its
// preconditions.
inline void freshStart()
{
    setErrorSink(ignoreErrors);
    resetSystemConfig();
    SystemConfig& c = systemConfig();
    c.colorMode = 32;
    c.fullCharSize = 512;
    c.fullCellSize = 512;
    c.fullPalSize = 8;
    c.fullCharFile[0] = 'x';
    resetDocuments();
    documents().cellSet.cells[0].entries[0].charNo = 1;
}

// The input cut at each "\n===\n" into `count` parts (the missing ones empty).
inline std::vector<std::string_view> splitInput(const std::uint8_t* data, std::size_t size, int count)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t end = i + 1 == count ? std::string_view::npos : all.find("\n===\n", at);
        if (end == std::string_view::npos) end = all.size();
        parts.push_back(at <= all.size() ? all.substr(at, end - at) : std::string_view{});
        at = end + 5;
    }
    return parts;
}

inline std::string writePart(const std::string& name, std::string_view part)
{
    return writeInput(name, reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
}

// A loader may never leave a text field without its terminator.
inline void checkEvents()
{
    for (const SxyTable& table : documents().sxyData.tables)
        for (const SxyRecord& record : table.records)
            for (const auto& field : record.fields)
                if (field[kSxyFieldSize - 1] != '\0') std::abort();
}

}  // namespace bf::fuzz
