// Which game project the editor works in, settled before its window opens:
// the folder named with -C, else the current folder when it is a project,
// else the one chosen in the desktop's folder chooser. A folder that is not a
// project (no save/system.c) brings the question whether to make one there:
// Yes makes it, the other answer opens the folder chooser, and cancelling (the
// question or the chooser) ends the program with status 0. Only a project is
// ever remembered as the last one.
#pragma once
#include <string>

#include "platform/messages.h"
#include "shell/user_settings.h"

namespace bf {

enum class NewProjectAnswer { Make, Choose, Cancel, Unavailable };
enum class FolderAnswer { Chosen, Cancelled, Unavailable };

// The dialogs of this step. The program shows them with zenity (its window
// is not open yet); the scenario driver answers them on the headless platform.
struct ProjectStartDialogs {
    NewProjectAnswer (*askToMakeProject)(const char* title, const char* text);
    FolderAnswer (*chooseFolder)(const char* title, const std::string& initialFolder, std::string& folder);
    void (*showFailure)(const char* title, const char* text);
};

// The zenity dialogs of the program.
ProjectStartDialogs desktopProjectStartDialogs();

// Enters the project folder: `givenFolder` (-C, may be empty) or the current
// one, asking as above. `settings.lastProject` is set to a project chosen or
// made. kStartEditor (command_line.h) when the editor is to start there,
// otherwise the exit status to end with.
int settleProjectFolder(const std::string& givenFolder, UserSettings& settings, const ProjectStartDialogs& dialogs);

inline constexpr const char* kNewProjectTitle = N_("新しいゲームプロジェクト");
inline constexpr const char* kChooserTitle = N_("ゲームプロジェクトのフォルダを選んで下さい");
// The question's buttons: make, choose another folder, end.
inline constexpr const char* kMakeProjectLabel = N_("作成する");
inline constexpr const char* kChooseFolderLabel = N_("別のフォルダを選ぶ");
inline constexpr const char* kEndLabel = N_("終了");

}  // namespace bf
