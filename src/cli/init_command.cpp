// init [DIR]: a new game project, the same one the editor makes when it is
// started in a folder without save/system.c.
#include <cstdio>
#include <filesystem>

#include "cli/export_tool.h"
#include "platform/messages.h"
#include "document/new_project.h"
#include "starter_art.h"

namespace bf {

int runInitCommand(const ToolArguments& args) {
    const std::string folder = args.files.empty() ? "." : args.files[0];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "brindlefax-export: %s: %s\n", folder.c_str(),
                     error ? error.message().c_str() : tr("フォルダではありません"));
        return kExitFailed;
    }
    const NewProjectResult made = makeGameProject(folder, starterArt());
    if (!made.ok) {
        std::fprintf(stderr, "brindlefax-export: %s: %s\n", made.failedPath.c_str(), made.reason.c_str());
        return kExitFailed;
    }
    std::printf("%s/%s\n", folder.c_str(), kSystemFilePath);
    return kExitSuccess;
}

}  // namespace bf
