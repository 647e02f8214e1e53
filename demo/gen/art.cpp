// Reading the palette and tile text files of the demo art.
#include "art.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bf::demo {

const DemoPalette* ArtBook::paletteByName(const std::string& name) const {
    // Slots with a negative number are palettes no file defined, so their empty names never match.
    for (const DemoPalette& p : palettes)
        if (p.number >= 0 && p.name == name) return &p;
    return nullptr;
}

const Tile* ArtBook::tileByName(const std::string& name) const {
    for (const Tile& t : tiles)
        if (t.name == name) return &t;
    return nullptr;
}

// Appends to `lines` without clearing it; a trailing '\r' is dropped so CRLF files read the same
// as LF ones.
bool readTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// Runs of blanks give no empty words, e.g. "a  b#c" gives {"a", "b"}.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

namespace {

bool parseHexColour(const std::string& text, Rgb& out) {
    // Requires exactly six characters, and `end` reaching the terminator means strtoul read all of
    // them, e.g. "12g456" stops at 'g' and is refused.
    if (text.size() != 6) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0') return false;
    out = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
           static_cast<std::uint8_t>(v)};
    return true;
}

std::string where(const std::string& path, std::size_t lineIndex) {
    // Lines are reported from 1, so index 0 gives "path:1: ".
    return path + ":" + std::to_string(lineIndex + 1) + ": ";
}

}  // namespace

// Outside a block each non-blank line must open one; inside, lines are colour entries until "end",
// which needs exactly sixteen. Palettes land in the slot of their number, whatever the file order,
// and a slot already numbered refuses reuse, also across calls on the same book.
bool readPalettes(const std::string& path, ArtBook& book, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return false;
    DemoPalette* open = nullptr;
    int count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> w = splitWords(lines[i]);
        if (w.empty()) continue;
        if (!open) {
            if (w[0] != "palette" || w.size() != 3) {
                error = where(path, i) + "expected: palette <number> <name>";
                return false;
            }
            int n = std::atoi(w[1].c_str());
            if (n < 0 || n > 15 || book.palettes[static_cast<std::size_t>(n)].number >= 0) {
                error = where(path, i) + "palette number missing, out of 0..15 or used twice";
                return false;
            }
            open = &book.palettes[static_cast<std::size_t>(n)];
            open->number = n;
            open->name = w[2];
            count = 0;
        } else if (w[0] == "end") {
            if (count != 16) {
                error = where(path, i) + "a palette needs sixteen colours";
                return false;
            }
            open = nullptr;
        } else {
            // An entry is a one-character letter and a colour; words after the second are ignored.
            if (count >= 16 || w.size() < 2 || w[0].size() != 1 ||
                !parseHexColour(w[1], open->colours[static_cast<std::size_t>(count)])) {
                error = where(path, i) + "expected: <letter> <RRGGBB>, at most sixteen";
                return false;
            }
            // Only the entries already read this block are compared, so a letter may repeat in
            // another palette.
            for (int j = 0; j < count; ++j)
                if (open->letters[static_cast<std::size_t>(j)] == w[0][0]) {
                    error = where(path, i) + "letter used twice in one palette";
                    return false;
                }
            open->letters[static_cast<std::size_t>(count++)] = w[0][0];
        }
    }
    // The file ended inside a block.
    if (open) {
        error = path + ": palette " + open->name + " has no end";
        return false;
    }
    return true;
}

// A tile is a header line, then height() raw rows, then an end line. Rows are read by character
// position rather than split, so blanks or '#' in a row are looked up as letters and characters
// past width() are ignored.
bool readTiles(const std::string& path, ArtBook& book, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> w = splitWords(lines[i]);
        if (w.empty()) continue;
        // tile <name> <w>x<h> <palette>
        int bw = 0, bh = 0;
        if (w[0] != "tile" || w.size() != 4 || std::sscanf(w[2].c_str(), "%dx%d", &bw, &bh) != 2 ||
            bw < 1 || bh < 1 || bw > 8 || bh > 8) {
            error = where(path, i) + "expected: tile <name> <w>x<h> <palette>";
            return false;
        }
        // The palette is found by name, so readPalettes must have filled `book` first.
        const DemoPalette* pal = book.paletteByName(w[3]);
        if (!pal) {
            error = where(path, i) + "unknown palette " + w[3];
            return false;
        }
        if (book.tileByName(w[1])) {
            error = where(path, i) + "tile " + w[1] + " drawn twice";
            return false;
        }
        Tile t;
        t.name = w[1];
        t.blocksWide = bw;
        t.blocksHigh = bh;
        t.palette = pal->number;
        // A 2x1 tile is 32 wide and 16 high: sixteen rows of at least 32 characters, giving 512
        // indices.
        for (int row = 0; row < t.height(); ++row) {
            ++i;
            if (i >= lines.size() || static_cast<int>(lines[i].size()) < t.width()) {
                error = where(path, i) + "tile " + t.name + ": row too short or missing";
                return false;
            }
            for (int col = 0; col < t.width(); ++col) {
                char c = lines[i][static_cast<std::size_t>(col)];
                int index = -1;
                for (int k = 0; k < 16; ++k)
                    if (pal->letters[static_cast<std::size_t>(k)] == c) index = k;
                if (index < 0) {
                    error = where(path, i) + "letter '" + std::string(1, c) + "' is not in palette " + pal->name;
                    return false;
                }
                t.pixels.push_back(static_cast<std::uint8_t>(index));
            }
        }
        ++i;
        // The end line is split, so surrounding blanks or a trailing comment are accepted.
        if (i >= lines.size() || splitWords(lines[i]) != std::vector<std::string>{"end"}) {
            error = where(path, i) + "tile " + t.name + ": expected end";
            return false;
        }
        book.tiles.push_back(std::move(t));
    }
    return true;
}

}  // namespace bf::demo
