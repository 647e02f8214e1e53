// The user's own settings file, beside the desktop's other programs' settings.
#include "shell/user_settings.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>
#include <string_view>

#include "document/file_io.h"
#include "platform/present_layout.h"

namespace bf {

namespace {

constexpr std::string_view kScaleKey = "WINDOW_SCALE";
constexpr std::string_view kProjectKey = "LAST_PROJECT";
constexpr const char* kFolder = "brindlefax";
constexpr const char* kFileName = "editor.conf";
// Two short lines; a folder path may be long, but never this long.
constexpr std::size_t kMaxUserSettingsBytes = 64 * 1024;

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string userSettingsPath(const char* configHome, const char* home) {
    if (absolute(configHome)) return std::string(configHome) + "/" + kFolder + "/" + kFileName;
    if (absolute(home)) return std::string(home) + "/.config/" + kFolder + "/" + kFileName;
    return {};
}

std::string userSettingsPath() { return userSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

UserSettings readUserSettings(const std::string& path) {
    UserSettings settings;
    if (path.empty()) return settings;
    // Read like every other input: a regular file only (a FIFO would never
    // answer, a link to a device never end), and no larger than a settings
    // file can be; anything else gives the defaults.
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path.c_str(), bytes, kMaxUserSettingsBytes)) return settings;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string_view key(line.data(), tab);
        const std::size_t start = line.find_first_not_of('\t', tab);
        const std::string value = start == std::string::npos ? std::string() : line.substr(start);
        if (key == kScaleKey) {
            const int scale = std::atoi(value.c_str());
            settings.windowScale = scale >= 1 && scale <= kMaxWindowScale ? scale : 0;
        } else if (key == kProjectKey && !value.empty() && value[0] == '/') {
            settings.lastProject = value;
        }
    }
    return settings;
}

bool writeUserSettings(const std::string& path, const UserSettings& settings) {
    if (path.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string text = "# Brindlefax: this user's editor settings (the game project's are in its save/system.c)\n";
    if (settings.windowScale > 0) text += std::string(kScaleKey) + "\t" + std::to_string(settings.windowScale) + "\n";
    if (!settings.lastProject.empty()) text += std::string(kProjectKey) + "\t" + settings.lastProject + "\n";
    return writeFileAtomically(path.c_str(), text.data(), text.size());
}

}  // namespace bf
