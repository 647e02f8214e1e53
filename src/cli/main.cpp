// brindlefax-export: the command-line exporter that ships beside the editor.
#include <cstdio>
#include <string>

#include "cli/export_tool.h"
#include "platform/messages.h"

// The language is chosen first, so every translated message below, parse errors included, comes
// out in it.
int main(int argc, char** argv) {
    bf::useLanguage(bf::languageFromEnvironment());
    bf::ToolArguments args;
    std::string error;
    // A malformed command line exits with the usage status after the error and a pointer to
    // --help.
    if (!bf::parseToolArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "brindlefax-export: %s\n%s\n", error.c_str(), bf::tr("詳しくは 'brindlefax-export --help' を見て下さい。"));
        return bf::kExitUsage;
    }
    // --help is checked before --version, so with both only the help prints; neither reads a
    // project.
    if (args.help) {
        std::fputs(bf::toolHelpText(), stdout);
        return bf::kExitSuccess;
    }
    if (args.version) {
        std::puts("brindlefax-export (Brindlefax Ver.1.33)");
        return bf::kExitSuccess;
    }
    return bf::runExportTool(args);
}
