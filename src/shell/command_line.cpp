// The editor's start-up arguments and the choice of the game project's folder.
#include "shell/command_line.h"


#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/command_options.h"
#include "platform/messages.h"
#include "shell/project_start.h"
#include "shell/user_settings.h"

namespace bf {

namespace {

// Accepts "auto" or a whole decimal number from 1 to kMaxWindowScale. Anything else fills `error`
// and returns false, leaving `args` as it was.
bool takeScale(const std::string& value, EditorArguments& args, std::string& error) {
    if (value == "auto") {
        args.automaticScale = true;
        args.scale = 0;
        return true;
    }
    char* end = nullptr;
    const long scale = std::strtol(value.c_str(), &end, 10);
    // Checking `*end` rejects trailing text such as "3x". The empty check catches "", where strtol
    // consumes nothing and `end` already sits on the terminator. A value of "0" fails `scale < 1`.
    if (value.empty() || *end != '\0' || scale < 1 || scale > kMaxWindowScale) {
        error = formatText(tr("--scale には 1～%d の整数か auto を指定して下さい（'%s' は使えません）"), kMaxWindowScale,
                           value.c_str());
        return false;
    }
    // The range check bounds the value, so the narrowing to int keeps it. Options are taken left
    // to right, so a later --scale N overrides an earlier auto, and the reverse.
    args.scale = static_cast<int>(scale);
    args.automaticScale = false;
    return true;
}

// The scale the window opens with: the one given now, else the one given
// last time, else the largest that fits; one that does not fit the desktop
// shrinks to the largest that does (said on standard error when it was given now).
void settleScale(const EditorArguments& args, UserSettings& settings, DisplayOptions& display) {
    // Because takeScale zeroes `scale` for auto, at most one of these two lines applies. With
    // neither given, the remembered scale carries over unchanged.
    if (args.scale > 0) settings.windowScale = args.scale;
    if (args.automaticScale) settings.windowScale = 0;
    display.windowScale = settings.windowScale;
    display.fitToDesktop = true;
    // True only for a number given on this command line, not for a remembered one or for auto.
    display.scaleGiven = args.scale > 0;
}

}  // namespace

bool parseEditorArguments(int argc, char** argv, EditorArguments& args, std::string& error) {
    // Every field starts at its default, so nothing from an earlier parse survives and every
    // option is optional.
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
            // An empty directory would read as "not given", so `-C ""` is refused outright.
            if (args.directory.empty()) {
                error = tr("-C にはフォルダを指定して下さい");
                return false;
            }
        } else if (matchesOption(arg, "--scale")) {
            // takeScale runs only once optionValue has produced a value, because of short-circuit
            // evaluation.
            if (!optionValue(arg, "--scale", argc, argv, i, value, error) || !takeScale(value, args, error))
                return false;
        } else if (!arg.empty() && arg[0] == '-') {
            // Any word starting with '-' that matched nothing above lands here, including a lone
            // "-". A word without a leading dash, even an empty one, falls to the extra-argument
            // error.
            error = formatText(tr("不明なオプションです: '%s'"), std::string(arg).c_str());
            return false;
        } else {
            error = formatText(tr("余分な引数です: '%s'（プロジェクトのフォルダは -C DIR で指定して下さい）"),
                               std::string(arg).c_str());
            return false;
        }
    }
    return true;
}

const char* editorHelpText() {
    return tr(R"(使い方: brindlefax [-C DIR] [--scale N|auto]

ゲームプロジェクトのフィールドマップ（キャラ、セル、マップとそのイベント）の
エディタです。ゲームプロジェクトのフォルダ（save/system.c、sxy/、obj_char/ の
あるフォルダ）で作業します: -C で指定したフォルダ、なければ save/system.c の
ある現在のフォルダ、それもなければ起動時に開くフォルダ選択で選んだフォルダ
（前回のフォルダから開きます）です。

オプション:
  -C DIR          ゲームプロジェクトのフォルダ DIR で起動します
  --scale N       640x480 の画面をウィンドウに N 倍（1～8）で表示します。
                  次回の起動でも使われます。指定がなければ前回指定した倍率、
                  それもなければデスクトップに収まる最大の倍率です
  --scale auto    覚えている倍率を忘れ、収まる最大の倍率にします
  --help          この説明
  --version       バージョン

環境変数:
  BRINDLEFAX_RENDERER=accelerated   ウィンドウ自身のサーフェスの代わりに
                  SDL のアクセラレーテッドレンダラー（OpenGL）で表示します
  XDG_CONFIG_HOME brindlefax/editor.conf（倍率と前回のプロジェクトのフォルダ）
                  の置き場所（既定は ~/.config）
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                  表示の言語: 最初に設定されているものが英語（en）なら英語、
                  それ以外は日本語
)");
}

bool acceleratedRendererAsked(const char* value) {
    if (value == nullptr) return false;
    const std::string_view v = value;
    // The match is exact and case-sensitive: "OpenGL" or "Accelerated" fall back to software.
    return v == "accelerated" || v == "gl" || v == "opengl";
}

int takeCommandLine(int argc, char** argv, DisplayOptions& display) {
    EditorArguments args;
    std::string error;
    if (!parseEditorArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "brindlefax: %s\n%s\n", error.c_str(), tr("詳しくは 'brindlefax --help' を見て下さい。"));
        return kStartUsageError;
    }
    // --help wins over --version when both are given. Neither one reads or writes the user
    // settings.
    if (args.help) {
        std::fputs(editorHelpText(), stdout);
        return 0;
    }
    if (args.version) {
        std::puts(kEditorVersionText);
        return 0;
    }
    const std::string settingsPath = userSettingsPath();
    // `before` stays untouched so that the settings file is rewritten only when the window scale
    // or the last project actually changed.
    const UserSettings before = readUserSettings(settingsPath);
    UserSettings settings = before;
    // Any status other than kStartEditor returns here, before the scale is settled, so no settings
    // are written on that path.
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
