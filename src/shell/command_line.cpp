// The editor's start-up arguments and the choice of the game project's folder.
#include "shell/command_line.h"


#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/command_options.h"
#include "shell/project_start.h"
#include "shell/user_settings.h"

namespace bf {

namespace {

bool takeScale(const std::string& value, EditorArguments& args, std::string& error) {
    if (value == "auto") {
        args.automaticScale = true;
        args.scale = 0;
        return true;
    }
    char* end = nullptr;
    const long scale = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || scale < 1 || scale > kMaxWindowScale) {
        error = "--scale takes a whole number from 1 to " + std::to_string(kMaxWindowScale) + " or auto, not '" +
                value + "'";
        return false;
    }
    args.scale = static_cast<int>(scale);
    args.automaticScale = false;
    return true;
}

// The scale the window opens with: the one given now, else the one given
// last time, else the largest that fits; one that does not fit the desktop
// shrinks to the largest that does (said on standard error when it was given now).
void settleScale(const EditorArguments& args, UserSettings& settings, DisplayOptions& display) {
    if (args.scale > 0) settings.windowScale = args.scale;
    if (args.automaticScale) settings.windowScale = 0;
    display.windowScale = settings.windowScale;
    display.fitToDesktop = true;
    display.scaleGiven = args.scale > 0;
}

}  // namespace

bool parseEditorArguments(int argc, char** argv, EditorArguments& args, std::string& error) {
    args = EditorArguments{};
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--version") {
            args.version = true;
        } else if (arg == "-C") {
            if (!optionValue(arg, "-C", argc, argv, i, args.directory, error)) return false;
            if (args.directory.empty()) {
                error = "-C needs a folder";
                return false;
            }
        } else if (matchesOption(arg, "--scale")) {
            if (!optionValue(arg, "--scale", argc, argv, i, value, error) || !takeScale(value, args, error))
                return false;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        } else {
            error = "unexpected argument '" + std::string(arg) + "' (name the project folder with -C DIR)";
            return false;
        }
    }
    return true;
}

const char* editorHelpText() {
    return R"(Usage: brindlefax [-C DIR] [--scale N|auto]

The editor of a game project's field maps: chars, cells, the map and its
events. It works in the game project's folder, the one that holds
save/system.c, sxy/ and obj_char/: the folder named with -C, else the
current folder when it holds save/system.c, else the folder chosen in the
folder chooser that opens at start-up (it opens where the last one was).

Options:
  -C DIR          start in the game project's folder DIR
  --scale N       show the 640x480 picture N times as large in its window,
                  1 to 8; remembered for the next start. Without it the
                  window takes the scale given last, or else the largest
                  that fits the desktop
  --scale auto    forget the remembered scale: the largest that fits
  --help          this text
  --version       the version

Environment:
  BRINDLEFAX_RENDERER=accelerated   present the picture through SDL's
                  accelerated renderer (OpenGL) instead of the window's
                  own surface
  XDG_CONFIG_HOME where brindlefax/editor.conf keeps the scale and the
                  last project folder (default ~/.config)
)";
}

bool acceleratedRendererAsked(const char* value) {
    if (value == nullptr) return false;
    const std::string_view v = value;
    return v == "accelerated" || v == "gl" || v == "opengl";
}

int takeCommandLine(int argc, char** argv, DisplayOptions& display) {
    EditorArguments args;
    std::string error;
    if (!parseEditorArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "brindlefax: %s\nTry 'brindlefax --help'.\n", error.c_str());
        return kStartUsageError;
    }
    if (args.help) {
        std::fputs(editorHelpText(), stdout);
        return 0;
    }
    if (args.version) {
        std::puts(kEditorVersionText);
        return 0;
    }
    const std::string settingsPath = userSettingsPath();
    const UserSettings before = readUserSettings(settingsPath);
    UserSettings settings = before;
    if (const int status = settleProjectFolder(args.directory, settings, desktopProjectStartDialogs());
        status != kStartEditor)
        return status;
    settleScale(args, settings, display);
    display.accelerated = acceleratedRendererAsked(std::getenv(kRendererVariable));
    if (settings.windowScale != before.windowScale || settings.lastProject != before.lastProject)
        writeUserSettings(settingsPath, settings);
    return kStartEditor;
}

}  // namespace bf
