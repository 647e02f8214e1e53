// The generator refuses art that would not fit the editor: a picture whose size
// differs from the asset table, or one drawn in its own key colour, stops the
// build instead of turning into a wrong bitmap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kGenerator = fs::path(BF_BINARY_DIR) / "assets" / "bf_assetgen";
const fs::path kArt = fs::path(BF_SOURCE_DIR) / "assets" / "art";

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// Copies the art sources into a scratch folder, applies the edit, runs the
// generator there; returns its exit status and what it said.
struct GeneratorRun {
    int status;
    std::string message;
};

GeneratorRun generate(const std::string& name, void (*edit)(const fs::path& art)) {
    // The process id keeps runs in other checkouts on this machine apart.
    const fs::path work = fs::temp_directory_path() / ("bf_assetgen_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "out");
    fs::copy(kArt, work / "art");
    edit(work / "art");
    const std::string cmd = kGenerator.string() + " " + (work / "art").string() + " " + (work / "out").string() +
                            " " + (work / "out" / "embedded.cpp").string() + " 2>" + (work / "err.txt").string();
    int status = std::system(cmd.c_str());
    GeneratorRun r{status, readText(work / "err.txt")};
    fs::remove_all(work);
    return r;
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readText(file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    writeText(file, text.replace(at, from.size(), to));
}

TEST(AssetGenerator, UnchangedSourcesGenerate) {
    GeneratorRun r = generate("plain", [](const fs::path&) {});
    EXPECT_EQ(r.status, 0) << r.message;
}

TEST(AssetGenerator, StopsOnPicturesThatDoNotFitTheTable) {
    // the BG marker one row taller than its 16x16
    GeneratorRun tall = generate("tall", [](const fs::path& art) {
        replaceIn(art / "sprites.txt", "picture marker-bg 16x16\n", "picture marker-bg 16x17\n................\n");
    });
    EXPECT_NE(tall.status, 0);
    EXPECT_NE(tall.message.find("bitmap 122 is 16x17, the table says 16x16"), std::string::npos) << tall.message;

    // the button face turned into the arrow strip's key colour 0xC0C0C0
    GeneratorRun keyed = generate("keyed", [](const fs::path& art) {
        replaceIn(art / "palette.txt", "colour face         0xB4B4C0", "colour face         0xC0C0C0");
    });
    EXPECT_NE(keyed.status, 0);
    EXPECT_NE(keyed.message.find("bitmap 109"), std::string::npos) << keyed.message;
    EXPECT_NE(keyed.message.find("key colour"), std::string::npos) << keyed.message;

    // a character that no legend names
    GeneratorRun unnamed = generate("unnamed", [](const fs::path& art) {
        replaceIn(art / "sprites.txt", "picture marker-bg 16x16\n", "picture marker-bg 16x16\nlegend Q nosuchcolour\n");
    });
    EXPECT_NE(unnamed.status, 0);
    EXPECT_NE(unnamed.message.find("unknown colour 'nosuchcolour'"), std::string::npos) << unnamed.message;
}

}  // namespace
