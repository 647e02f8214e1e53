/*
 * Reads the art sources: palette.txt first, then every other .txt file in the folder as pictures,
 * whose legends resolve colour names through that palette. Every error goes through fail, which
 * prints and exits with status 1, so no reader returns on bad input.
 */
#include "art_source.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf::art {

void fail(const std::string& message) {
    std::fprintf(stderr, "asset generator: %s\n", message.c_str());
    std::exit(1);
}

std::uint8_t Palette::index(const std::string& name) const {
    // "key" is never among the names, because readPalette refuses it; named colours count from 1
    // in file order, so the third colour line gives 3.
    if (name == "key") return kKey;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<std::uint8_t>(i + 1);
    fail("unknown colour '" + name + "'");
}

const Picture& Sources::picture(const std::string& name) const {
    auto it = pictures.find(name);
    if (it == pictures.end()) fail("no picture named '" + name + "' in the sources");
    return it->second;
}

namespace {

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path.string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return of CRLF files so that widths and keywords compare the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool isBlankOrComment(const std::string& line) {
    // Indented comments count too; only "//" opens a comment.
    auto first = line.find_first_not_of(" \t");
    return first == std::string::npos || line.compare(first, 2, "//") == 0;
}

Palette readPalette(const std::filesystem::path& path) {
    Palette p;
    int lineNo = 0;
    for (const std::string& line : readLines(path)) {
        ++lineNo;
        if (isBlankOrComment(line)) continue;
        std::istringstream words(line);
        std::string word, name, value;
        words >> word >> name >> value;
        // The value must be exactly "0x" plus six digits, e.g. "0x808080"; base-16 stoul accepts
        // the prefix.
        if (word != "colour" || name.empty() || value.size() != 8 || value.compare(0, 2, "0x") != 0)
            fail(path.string() + ":" + std::to_string(lineNo) + ": expected 'colour <name> 0xRRGGBB'");
        if (std::find(p.names.begin(), p.names.end(), name) != p.names.end() || name == "key")
            fail(path.string() + ":" + std::to_string(lineNo) + ": colour '" + name + "' named twice");
        p.names.push_back(name);
        p.colours.push_back(static_cast<std::uint32_t>(std::stoul(value, nullptr, 16)));
    }
    // Names take indices 1..n, so 255 is the most that still fits in a uint8_t.
    if (p.names.size() > 255) fail("more than 255 named colours");
    return p;
}

// One picture file: "legend <char> <colour>" lines before the first picture
// belong to the whole file; those right after "picture <name> <w>x<h>" add to
// or replace them for that picture; then come exactly h rows of w characters.
void readPictureFile(const std::filesystem::path& path, Sources& s) {
    std::vector<std::string> lines = readLines(path);
    std::map<char, std::uint8_t> fileLegend;
    std::size_t i = 0;
    // Line numbers in messages are 1-based.
    auto where = [&](std::size_t line) { return path.filename().string() + ":" + std::to_string(line + 1) + ": "; };
    auto parseLegend = [&](const std::string& line, std::map<char, std::uint8_t>& legend) {
        // "legend X name": the character is the one at column 7
        if (line.size() < 10 || line[8] != ' ') fail(where(i) + "expected 'legend <char> <colour>'");
        // "legend " is 7 characters with its space, so column 7 holds the pixel character, which
        // may itself be a space, and the colour name starts at column 9.
        legend[line[7]] = s.palette.index(line.substr(9));
    };
    while (i < lines.size()) {
        const std::string& line = lines[i];
        if (isBlankOrComment(line)) { ++i; continue; }
        // Legend lines met at the top level, including those between pictures, join the file
        // legend and so apply to every later picture of the file.
        if (line.compare(0, 7, "legend ") == 0) { parseLegend(line, fileLegend); ++i; continue; }
        if (line.compare(0, 8, "picture ") != 0) fail(where(i) + "expected 'picture <name> <w>x<h>'");
        std::istringstream words(line.substr(8));
        std::string name, size;
        words >> name >> size;
        auto x = size.find('x');
        if (name.empty() || x == std::string::npos) fail(where(i) + "expected 'picture <name> <w>x<h>'");
        Picture pic;
        pic.width = std::stoi(size.substr(0, x));
        pic.height = std::stoi(size.substr(x + 1));
        if (s.pictures.count(name)) fail(where(i) + "picture '" + name + "' defined twice");
        ++i;
        // Each picture starts from a copy of the file legend, so its own legend lines never reach
        // the next picture.
        std::map<char, std::uint8_t> legend = fileLegend;
        while (i < lines.size() && lines[i].compare(0, 7, "legend ") == 0) parseLegend(lines[i++], legend);
        for (int row = 0; row < pic.height; ++row, ++i) {
            if (i >= lines.size()) fail(where(i) + "picture '" + name + "' has too few rows");
            const std::string& r = lines[i];
            // Each row must be exactly w characters; trailing spaces count.
            if (static_cast<int>(r.size()) != pic.width)
                fail(where(i) + "row of '" + name + "' is " + std::to_string(r.size()) + " wide, expected " +
                     std::to_string(pic.width));
            for (char c : r) {
                auto it = legend.find(c);
                if (it == legend.end()) fail(where(i) + "character '" + std::string(1, c) + "' has no legend");
                pic.pixels.push_back(it->second);
            }
        }
        // After h rows the next real line must open a picture or a legend; anything else means the
        // picture has extra rows.
        if (i < lines.size() && !isBlankOrComment(lines[i]) && lines[i].compare(0, 8, "picture ") != 0 &&
            lines[i].compare(0, 7, "legend ") != 0)
            fail(where(i) + "picture '" + name + "' has too many rows");
        s.pictures.emplace(name, std::move(pic));
    }
}

}  // namespace

Sources readSources(const std::string& folder) {
    Sources s;
    s.palette = readPalette(std::filesystem::path(folder) / "palette.txt");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "palette.txt")
            files.push_back(entry.path());
    // directory_iterator gives no fixed order; sorting reads the files the same way on every run,
    // so the file that reports a duplicate picture is stable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) readPictureFile(f, s);
    return s;
}

}  // namespace bf::art
