// The command line of brindlefax-export.
#include "cli/export_tool.h"

#include <string_view>

#include "platform/command_options.h"

namespace bf {

namespace {

struct CommandName {
    std::string_view name;
    ToolCommand command;
};

constexpr CommandName kCommands[] = {
    {"cell", ToolCommand::Cell},
    {"map", ToolCommand::Map},
    {"events", ToolCommand::Events},
    {"image", ToolCommand::Image},
    {"check", ToolCommand::Check},
    {"dump", ToolCommand::Dump},
    {"merge", ToolCommand::Merge},
};

bool checkFileCount(const ToolArguments& args, std::string& error) {
    std::size_t n = args.files.size();
    switch (args.command) {
    case ToolCommand::None: error = "no command given (cell, map, events, image, check, dump or merge)"; return false;
    case ToolCommand::Cell:
        if (n == 0) error = "cell needs at least one cell file";
        break;
    case ToolCommand::Map:
        if (n != 1) error = "map needs exactly one map file";
        break;
    case ToolCommand::Events:
        if (n != 1) error = "events needs exactly one event file";
        break;
    case ToolCommand::Image:
        if (n != 1) error = "image needs exactly one output file";
        break;
    case ToolCommand::Check:
        if (n != 0 && n != 2) error = "check takes no file or a map file and an event file";
        break;
    case ToolCommand::Dump:
        if (n != 1) error = "dump needs exactly one .cel, .map or .evt file";
        break;
    case ToolCommand::Merge:
        if (n != 3 && n != 4) error = "merge needs BASE OURS THEIRS and, from git, PATH";
        break;
    }
    if (!error.empty()) return false;
    if (!args.mapFile.empty() && args.command != ToolCommand::Events) error = "--map belongs to the events command";
    else if ((args.drawEvents || !args.drawGrid) && args.command != ToolCommand::Image)
        error = "--events and --no-grid belong to the image command";
    else if (args.reach && args.command != ToolCommand::Image) error = "--reach belongs to the image command";
    else if (args.json && args.command != ToolCommand::Check) error = "--json belongs to the check command";
    return error.empty();
}

}  // namespace

bool parseToolArguments(int argc, char** argv, ToolArguments& args, std::string& error) {
    args = ToolArguments{};
    error.clear();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string value;
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (args.command != ToolCommand::None) {
                args.files.emplace_back(arg);
                continue;
            }
            for (const CommandName& c : kCommands)
                if (c.name == arg) args.command = c.command;
            if (args.command == ToolCommand::None) {
                error = "unknown command '" + std::string(arg) + "'";
                return false;
            }
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--version") {
            args.version = true;
        } else if (arg == "--events") {
            args.drawEvents = true;
        } else if (arg == "--no-grid") {
            args.drawGrid = false;
        } else if (arg == "--reach") {
            args.reach = true;
        } else if (arg == "--json") {
            args.json = true;
        } else if (matchesOption(arg, "--converter")) {
            if (!optionValue(arg, "--converter", argc, argv, i, value, error)) return false;
            if (value == "vex" || value == "ZEMB_VEX") args.converter = 0;
            else if (value == "tz" || value == "ZEMB_TZ") args.converter = 1;
            else {
                error = "--converter takes vex or tz, not '" + value + "'";
                return false;
            }
        } else if (matchesOption(arg, "--map")) {
            if (!optionValue(arg, "--map", argc, argv, i, args.mapFile, error)) return false;
        } else if (arg == "-C") {
            if (!optionValue(arg, "-C", argc, argv, i, args.directory, error)) return false;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    if (args.help || args.version) return true;
    return checkFileCount(args, error);
}

const char* toolHelpText() {
    return R"(Usage: brindlefax-export [OPTIONS] COMMAND FILE...

Turns the editor's saved files into the texts and pictures the game build
uses. Run it in a game project's folder, the one that holds save/system.c,
sxy/ and obj_char/ (or name that folder with -C). Like the editor, it reads
save/system.c for the converter, the bank sizes and the files of the last
session, and sxy/sxy_def.c for the event fields. Relative names are taken
in the project folder: the text exports are written into it, the image goes
where its name says.

Commands:
  cell FILE.cel...    cell export of each file: NAME_cell.c (vex) or
                      NAME_cell.dat (tz).
                      example: brindlefax-export cell cel/field.cel cel/town.cel
  map FILE.map        map export: NAME_map.c (vex) or NAME_map.dat (tz).
                      example: brindlefax-export map map/town.map
  events FILE.evt     event export: NAME.sxy and NAME.sym, positions relative
                      to the map area of the map file that save/system.c names
                      (or of --map FILE.map).
                      example: brindlefax-export events --map map/town.map evt/town.evt
  image OUT.bmp|.png  map image of the documents that save/system.c names
                      (chars, palettes, cells of both banks and the map), as
                      the editor saves it, with grid lines; a name ending in
                      .png writes a PNG of the same pixels.
                      example: brindlefax-export image --events town.png
  check [FILE.map FILE.evt]
                      finds what a playtest would: events no player can
                      reach, events off the map area or on empty squares,
                      field values their definitions do not allow, cells the
                      map uses that are empty. One line per finding,
                      FILE: x,y: what (grid squares); exit status 0 when
                      nothing is found, 1 when something is. Without files,
                      the map and event files that save/system.c names.
                      example: brindlefax-export check --json
  dump FILE           the contents of a .cel, .map or .evt file as stable
                      lines of text, for git diff and review.
                      example: brindlefax-export dump map/town.map
  merge BASE OURS THEIRS [PATH]
                      three-way merge of a .map, .evt or .cel file, written
                      into OURS as the editor saves it: maps square by
                      square, events record by record, cells cell by cell.
                      A conflict keeps ours and is printed as PATH: x,y: ...,
                      PATH: KIND n: ... or PATH: cell n: ..., and listed in
                      PATH.conflicts for the editor; exit status 0 when
                      clean, 1 with conflicts, 2 when an input cannot be
                      read (OURS untouched). git runs it as a merge driver.
                      example: git config merge.brindlefax.driver "brindlefax-export merge %O %A %B %P"

Options:
  --converter vex|tz  output form of the text exports (ZEMB_VEX or ZEMB_TZ);
                      the default is the CONVERTER of save/system.c
  -C DIR              run in the project folder DIR
  --map FILE.map      events: take the map area from this map file
  --events            image: draw the field objects of the event file that
                      save/system.c names, as the editor's event mode does
  --no-grid           image: leave the grid lines out
  --reach             image: tint the walkable squares no exit reaches and
                      frame the squares of check's findings
  --json              check: the findings as a JSON array of objects with
                      file, x, y, kind and what
  --help              this text
  --version           the version

Each file written is named on standard output, one line each. A file that
cannot be read or written is named on standard error with the editor's
message, nothing half-written is left behind, and the exit status is 1
(2 for a malformed command line), so a build script stops there.
)";
}

}  // namespace bf
