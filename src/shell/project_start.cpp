// Settling the game project's folder before the editor's window opens.
#include "shell/project_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "document/new_project.h"
#include "document/system_file.h"
#include "platform/messages.h"
#include "platform/zenity.h"
#include "shell/command_line.h"
#include "starter_art.h"

namespace bf {

namespace {

// The question is built from this line, the current folder's path on a line of its own, and
// kAskOutro; these N_ texts are translated with tr where they are used.
constexpr const char* kAskIntro = N_("このフォルダにはゲームプロジェクトがありません。");
constexpr const char* kAskOutro =
    N_("ここに新しいゲームプロジェクトを作成しますか？\n"
       "（設定、イベントの定義、仮のキャラと空のマップを作ります）");
constexpr const char* kNotMade = N_("ゲームプロジェクトを作成できませんでした。");

// The error code is ignored, and a failing current_path then gives an empty path, so the result is
// an empty string.
std::string currentFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored).string();
}

// chdir changes the process's working folder, so every later check of "." looks at the entered
// folder. A failure names the folder and the system's reason on standard error.
bool enterFolder(const std::string& folder) {
    if (chdir(folder.c_str()) == 0) return true;
    std::fprintf(stderr, "brindlefax: %s: %s\n", folder.c_str(), std::strerror(errno));
    return false;
}

// --- the program's dialogs: zenity, before the window exists ---------------------

NewProjectAnswer zenityAskToMake(const char* title, const char* text) {
    // The first button answers Ok and the second Extra; any other choice counts as Cancel.
    switch (zenityChoice(ZenityHost{}, title, text, {tr(kMakeProjectLabel), tr(kChooseFolderLabel), tr(kEndLabel)})) {
        case ZenityChoice::Ok: return NewProjectAnswer::Make;
        case ZenityChoice::Extra: return NewProjectAnswer::Choose;
        case ZenityChoice::Unavailable: return NewProjectAnswer::Unavailable;
        default: return NewProjectAnswer::Cancel;
    }
}

// Only Ok counts as a choice; Unavailable is passed on, and any other status cancels.
FolderAnswer zenityChooseFolder(const char* title, const std::string& initialFolder, std::string& folder) {
    switch (zenityFolder(ZenityHost{}, title, initialFolder, folder)) {
        case ZenityStatus::Ok: return FolderAnswer::Chosen;
        case ZenityStatus::Unavailable: return FolderAnswer::Unavailable;
        default: return FolderAnswer::Cancelled;
    }
}

void zenityShowFailure(const char* title, const char* text) {
    std::fprintf(stderr, "brindlefax: %s\n", text);
    zenityMessage(ZenityHost{}, title, text, MessageKind::Warning);
}

// --- the steps ----------------------------------------------------------------------

std::string initialChooserFolder(const UserSettings& settings) {
    // The chooser starts in the last project, else in $HOME, else with an empty initial folder.
    if (!settings.lastProject.empty()) return settings.lastProject;
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

// Without any chooser the last project is taken again when it is still one.
int noChooser(UserSettings& settings) {
    // The hint is printed even when the fallback below succeeds.
    std::fprintf(stderr, "brindlefax: %s\n",
                 formatText(tr("ここに %s がなく、フォルダ選択（zenity）を起動できません。"
                               "ゲームプロジェクトのフォルダを -C DIR で指定して下さい"),
                            kSystemFilePath)
                     .c_str());
    const std::string last = settings.lastProject;
    // The last project is used only when it is set, still holds a project and can be entered;
    // otherwise the start ends with kStartFolderError.
    if (last.empty() || !isGameProject(last) || !enterFolder(last)) return kStartFolderError;
    return kStartEditor;
}

int makeProjectHere(UserSettings& settings, const ProjectStartDialogs& dialogs) {
    // The project is made in the current folder, which settleProjectFolder has entered or found
    // before asking.
    const std::string folder = currentFolder();
    const NewProjectResult made = makeGameProject(folder, starterArt());
    if (!made.ok) {
        const std::string text = std::string(tr(kNotMade)) + "\n" + made.failedPath + "\n" + made.reason;
        dialogs.showFailure(tr(kNewProjectTitle), text.c_str());
        return kStartFolderError;
    }
    // The made folder is remembered only after makeGameProject reports success.
    settings.lastProject = folder;
    return kStartEditor;
}

}  // namespace

ProjectStartDialogs desktopProjectStartDialogs() {
    return ProjectStartDialogs{zenityAskToMake, zenityChooseFolder, zenityShowFailure};
}

int settleProjectFolder(const std::string& givenFolder, UserSettings& settings, const ProjectStartDialogs& dialogs) {
    // A false ask skips the question on the first pass, so the chooser opens first; that happens
    // only without -C in a folder that is no project. With -C, a project folder returns at once.
    bool ask = true;
    if (!givenFolder.empty()) {
        if (!enterFolder(givenFolder)) return kStartFolderError;
    } else if (!isGameProject(".")) {
        ask = false;   // started from the desktop's menu, say: the chooser first
    }
    // Each pass asks about the current folder and then opens the chooser. A chosen folder that is
    // not a project comes round again and is asked about, since ask is set again.
    for (;;) {
        if (ask) {
            if (isGameProject(".")) return kStartEditor;
            const std::string text = std::string(tr(kAskIntro)) + "\n" + currentFolder() + "\n" + tr(kAskOutro);
            switch (dialogs.askToMakeProject(tr(kNewProjectTitle), text.c_str())) {
                case NewProjectAnswer::Make: return makeProjectHere(settings, dialogs);
                case NewProjectAnswer::Choose: break;
                case NewProjectAnswer::Cancel: return 0;
                // Without zenity the question cannot be asked, so this ends with
                // kStartFolderError. Only the chooser's unavailability falls back to the last
                // project.
                case NewProjectAnswer::Unavailable:
                    std::fprintf(stderr, "brindlefax: %s\n",
                                 formatText(tr("%s には %s がありません。'brindlefax-export init %s' で"
                                               "ゲームプロジェクトを作るか、別のフォルダを -C DIR で指定して下さい"),
                                            currentFolder().c_str(), kSystemFilePath, currentFolder().c_str())
                                     .c_str());
                    return kStartFolderError;
            }
        }
        ask = true;
        std::string folder;
        switch (dialogs.chooseFolder(tr(kChooserTitle), initialChooserFolder(settings), folder)) {
            case FolderAnswer::Chosen: break;
            case FolderAnswer::Cancelled: return 0;
            case FolderAnswer::Unavailable: return noChooser(settings);
        }
        if (!enterFolder(folder)) return kStartFolderError;
        if (isGameProject(".")) {
            // The working folder's absolute path is stored, not the chooser's string.
            settings.lastProject = currentFolder();
            return kStartEditor;
        }
    }
}

}  // namespace bf
