// What the editor remembers for the user, apart from any game project: the
// window scale last asked for and the project folder last chosen. They live in
// $XDG_CONFIG_HOME/brindlefax/editor.conf (~/.config when that is not set),
// never in save/system.c, which belongs to the game project and is read by
// other tools. The file is a few "KEY<tab>VALUE" lines; unknown lines are
// ignored, and a missing or unreadable file means nothing is remembered.
#pragma once
#include <string>

namespace bf {

struct UserSettings {
    int windowScale = 0;        // 0: none remembered
    std::string lastProject;    // absolute path, empty when none
};

// The settings file's path from the environment's XDG_CONFIG_HOME and HOME
// (either may be null); empty when neither names an absolute folder.
std::string userSettingsPath(const char* configHome, const char* home);
// The same from this process's environment.
std::string userSettingsPath();

UserSettings readUserSettings(const std::string& path);
// Creates the folder when needed and replaces the file atomically; false on failure.
bool writeUserSettings(const std::string& path, const UserSettings& settings);

}  // namespace bf
