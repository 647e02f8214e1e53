// bf_demo_generator SOURCE_DIR OUT_DIR [PREVIEW_DIR]
//
// Writes the demo game project from the sources in SOURCE_DIR (demo/) into
// OUT_DIR, then loads it back through the editor's loaders and, when asked,
// draws preview pictures of it into PREVIEW_DIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "demo_project.h"
#include "preview.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR [PREVIEW_DIR]\n", argv[0]);
        return 2;
    }
    std::string error;
    std::string out = std::filesystem::absolute(argv[2]).string();
    if (!bf::demo::generateDemoProject(argv[1], out, error) || !bf::demo::loadDemoProject(out, error)) {
        std::fprintf(stderr, "demo project: %s\n", error.c_str());
        return 1;
    }
    if (argc == 4) {
        std::filesystem::create_directories(argv[3]);
        if (!bf::demo::writePreviews(argv[3], error)) {
            std::fprintf(stderr, "demo project: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
