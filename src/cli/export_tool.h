// brindlefax-export: the exporters for build scripts and CI, without a display.
// Parses the command line, prepares the project as the editor's start-up does
// (system file, definition files) and runs one export command.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/system_file.h"  // kPathSize

namespace bf {

enum class ToolCommand { None, Cell, Map, Events, Image, Check, Dump, Merge, Init };

struct ToolArguments {
    ToolCommand command = ToolCommand::None;
    std::vector<std::string> files;  // the inputs, or the image's output
    std::string directory;           // -C
    std::string mapFile;             // --map, events only
    int converter = -1;              // --converter; -1 keeps the system file's
    bool drawEvents = false;         // --events, image only
    bool drawGrid = true;            // --no-grid, image only
    bool reach = false;              // --reach, image only
    bool json = false;               // --json, check only
    bool help = false;
    bool version = false;
};

// Exit statuses: the build stops on anything but success.
constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;  // an input could not be read or an output written
constexpr int kExitUsage = 2;   // the command line itself is wrong
// merge: an input that cannot be read (or a result that cannot be written)
constexpr int kExitMergeRefused = 2;

// False with `error` set when the command line is malformed.
bool parseToolArguments(int argc, char** argv, ToolArguments& args, std::string& error);
const char* toolHelpText();

// Runs the parsed command in the project folder; returns the exit status.
int runExportTool(const ToolArguments& args);

// Prints the texts the error sink collected against `file`; true when there were any.
bool reportErrors(std::string_view file);

// A SystemConfig file slot as text.
std::string slotText(const char (&slot)[kPathSize]);

// The loaders take a 256-byte path buffer that they may empty; the slot they
// came from is left alone here. True when nothing failed (or `slot` is empty).
template <typename Loader>
bool loadSlot(const std::string& slot, Loader&& load) {
    if (slot.empty()) return true;
    char path[kPathSize] = {};
    std::strncpy(path, slot.c_str(), kPathSize - 1);
    load(path);
    return !reportErrors(slot);
}

// init [DIR]: a new game project in DIR (the current folder without it),
// which is made when missing (cli/init_command.cpp).
int runInitCommand(const ToolArguments& args);

// dump FILE: the file's contents as stable lines of text (cli/dump_command.cpp).
int runDumpCommand(const ToolArguments& args);
// merge BASE OURS THEIRS [PATH]: the three-way merge (cli/merge_command.cpp).
int runMergeCommand(const ToolArguments& args);

}  // namespace bf
