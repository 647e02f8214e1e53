// The exporter's refusals before and around its outputs.
#include "cli/run_checks.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "document/definitions.h"
#include "document/file_guard.h"
#include "document/system_file.h"
#include "platform/messages.h"

namespace bf {

namespace {
constexpr const char* kDefinitionsMissing = N_("イベント定義ファイルを読み込めません");
constexpr const char* kNoDefinitions = N_("イベント定義ファイルにフィールドの定義がありません");
constexpr const char* kOptionListMissing = N_("選択肢ファイルを読み込めません");

// Applies tr when printing, since the constants above are only marked with N_; each refusal is one
// line naming the file before the text.
void refuse(const std::string& file, const char* text) {
    std::fprintf(stderr, "brindlefax-export: %s: %s\n", file.c_str(), tr(text));
}

std::string workingFolder() {
    char folder[4096];
    // When getcwd fails, for example on a path longer than the 4096-byte buffer, "." is shown
    // instead so the message still names a folder.
    return ::getcwd(folder, sizeof folder) != nullptr ? folder : ".";
}
}  // namespace

bool readProjectSystemFile() {
    readSystemFile();
    // The state set by readSystemFile decides the outcome; the refusals print the working folder
    // because kSystemFilePath is relative to it.
    switch (systemFileState()) {
    case SystemFileState::Read: return true;
    case SystemFileState::Missing:
        std::fprintf(stderr, "brindlefax-export: %s\n",
                     formatText(tr("%s に %s がありません。ゲームプロジェクトのフォルダで実行するか、-C でそのフォルダを指定して下さい"),
                                workingFolder().c_str(), kSystemFilePath)
                         .c_str());
        return false;
    case SystemFileState::NotReadable:
        std::fprintf(stderr, "brindlefax-export: %s/%s: %s\n", workingFolder().c_str(), kSystemFilePath,
                     tr("読み込めません（通常のファイルでないか、読み込みの権限がありません）"));
        return false;
    case SystemFileState::NotSystemFile:
        std::fprintf(stderr, "brindlefax-export: %s/%s: %s\n", workingFolder().c_str(), kSystemFilePath,
                     tr("設定ファイルの形式ではありません。"));
        return false;
    }
    // Reached only by a state outside the listed cases, which counts as a refusal.
    return false;
}

bool eventDefinitionsReady() {
    const DefinitionsRead& read = definitionsRead();
    if (!read.fileRead) {
        refuse("sxy/sxy_def.c", kDefinitionsMissing);
        return false;
    }
    bool anyField = false;
    // Any nonzero count is enough; all zero counts mean no field is defined.
    for (std::uint8_t count : sxyDefinitions().fieldCounts) anyField = anyField || count > 0;
    if (!anyField) {
        refuse("sxy/sxy_def.c", kNoDefinitions);
        return false;
    }
    // missingOptionList holds the name of the option list that failed, empty when all were read,
    // and that name is what the refusal shows.
    if (!read.missingOptionList.empty()) {
        refuse(read.missingOptionList, kOptionListMissing);
        return false;
    }
    return true;
}

void noteCommandInputs(const ToolArguments& args) {
    // The image command's file arguments are not noted here; for it only the map and, with
    // drawEvents, the used object pictures are.
    if (args.command != ToolCommand::Image)
        for (const std::string& file : args.files) noteInputPath(file.c_str());
    if (!args.mapFile.empty()) noteInputPath(args.mapFile.c_str());
    if (args.command == ToolCommand::Image && args.drawEvents)
        for (const ObjCharEntry& entry : objCharTable().entries)
            if (entry.used) noteInputPath(entry.path);
}

}  // namespace bf
