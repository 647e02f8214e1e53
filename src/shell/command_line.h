// The editor's command line and what start-up does with it before the window
// opens: the game project's folder (-C DIR, the current folder when it holds
// save/system.c, else the desktop's folder chooser), the window scale
// (--scale N, remembered for this user), --help and --version.
#pragma once
#include <string>

#include "platform/present_layout.h"

namespace bf {

struct EditorArguments {
    std::string directory;      // -C DIR; empty when not given
    int scale = 0;              // --scale N (1..8); 0 when not given
    bool automaticScale = false;   // --scale auto: forget the remembered scale
    bool help = false;
    bool version = false;
};

// False with `error` for a malformed command line.
bool parseEditorArguments(int argc, char** argv, EditorArguments& args, std::string& error);

const char* editorHelpText();
inline constexpr const char* kEditorVersionText = "brindlefax (Brindlefax Ver.1.33)";

// Exit statuses of start-up: a malformed command line, or a folder that
// cannot be entered.
inline constexpr int kStartUsageError = 2;
inline constexpr int kStartFolderError = 1;
// What takeCommandLine returns when the editor is to start.
inline constexpr int kStartEditor = -1;

// Reads the command line, prints help or version, enters the project folder
// (asking for it when needed), settles and remembers the window scale, and
// fills `display`. kStartEditor when the editor is to start, otherwise the
// exit status to end with (0 after --help, --version or a cancelled chooser).
int takeCommandLine(int argc, char** argv, DisplayOptions& display);

// The environment's renderer choice: "accelerated" (or "gl", "opengl")
// asks for SDL's accelerated renderer; anything else, or nothing, is software.
inline constexpr const char* kRendererVariable = "BRINDLEFAX_RENDERER";
bool acceleratedRendererAsked(const char* value);

}  // namespace bf
