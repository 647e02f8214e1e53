// The command line of brindlefax-export.
#include "cli/export_tool.h"

#include <string_view>

#include "platform/command_options.h"
#include "platform/messages.h"

namespace bf {

namespace {

// Pairs a command word, as typed, with the command it selects.
struct CommandName {
    std::string_view name;
    ToolCommand command;
};

// The first positional word is compared exactly against each name. The eight names are distinct,
// so their order here does not matter.
constexpr CommandName kCommands[] = {
    {"cell", ToolCommand::Cell},
    {"map", ToolCommand::Map},
    {"events", ToolCommand::Events},
    {"image", ToolCommand::Image},
    {"check", ToolCommand::Check},
    {"dump", ToolCommand::Dump},
    {"merge", ToolCommand::Merge},
    {"init", ToolCommand::Init},
};

// Runs after the whole command line has been taken. It first checks how many files the command
// takes, then checks that each command-specific option came with its own command. It stops at the
// first fault and leaves that fault's message in error.
bool checkFileCount(const ToolArguments& args, std::string& error) {
    std::size_t n = args.files.size();
    switch (args.command) {
    // Reached when only options were given, so no word named a command.
    case ToolCommand::None:
        error = tr("コマンドがありません（cell, map, events, image, check, dump, merge, init のいずれか）");
        return false;
    case ToolCommand::Cell:
        if (n == 0) error = tr("cell にはセルファイルを1つ以上指定して下さい");
        break;
    case ToolCommand::Map:
        if (n != 1) error = tr("map にはマップファイルを1つだけ指定して下さい");
        break;
    case ToolCommand::Events:
        if (n != 1) error = tr("events にはイベントファイルを1つだけ指定して下さい");
        break;
    case ToolCommand::Image:
        if (n != 1) error = tr("image には出力ファイルを1つだけ指定して下さい");
        break;
    case ToolCommand::Check:
        // check takes either no files, falling back to the files named in save/system.c, or a map
        // file and an event file together.
        if (n != 0 && n != 2) error = tr("check にはファイルを指定しないか、マップファイルとイベントファイルを1つずつ指定して下さい");
        break;
    case ToolCommand::Dump:
        if (n != 1) error = tr("dump には .cel, .map, .evt のファイルを1つだけ指定して下さい");
        break;
    case ToolCommand::Merge:
        // The fourth file, PATH, is the name git passes with %P.
        if (n != 3 && n != 4) error = tr("merge には BASE OURS THEIRS と、git からは PATH を指定して下さい");
        break;
    case ToolCommand::Init:
        if (n > 1) error = tr("init にはフォルダを1つまで指定して下さい");
        break;
    }
    // The count is checked before the options, so a wrong count is the message shown even when an
    // option is also misplaced.
    if (!error.empty()) return false;
    // drawGrid starts true, so !drawGrid means --no-grid was given. Each of these options is
    // allowed with one command only; for example, "map --json x.map" fails here.
    if (!args.mapFile.empty() && args.command != ToolCommand::Events) error = tr("--map は events コマンドのオプションです");
    else if ((args.drawEvents || !args.drawGrid) && args.command != ToolCommand::Image)
        error = tr("--events と --no-grid は image コマンドのオプションです");
    else if (args.reach && args.command != ToolCommand::Image) error = tr("--reach は image コマンドのオプションです");
    else if (args.json && args.command != ToolCommand::Check) error = tr("--json は check コマンドのオプションです");
    return error.empty();
}

}  // namespace

// Resets args and error, then takes argv left to right. Options may stand before or after the
// command. The first positional word must be a command name, and every later positional word is a
// file. After "--" every word is positional, so "merge -- -a b c" takes -a as a file.
bool parseToolArguments(int argc, char** argv, ToolArguments& args, std::string& error) {
    args = ToolArguments{};
    error.clear();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string value;
        // A word is positional if it comes after "--", is empty, does not start with '-', or is
        // "-" alone, which can then name a file.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (args.command != ToolCommand::None) {
                args.files.emplace_back(arg);
                continue;
            }
            // A file name given before the command lands here and fails as an unknown command.
            for (const CommandName& c : kCommands)
                if (c.name == arg) args.command = c.command;
            if (args.command == ToolCommand::None) {
                error = formatText(tr("不明なコマンドです: '%s'"), std::string(arg).c_str());
                return false;
            }
        } else if (arg == "--") {
            // The "--" word itself becomes neither a file nor the command.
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
            // Both the short names and the system file's ZEMB_ names are accepted: vex selects 0
            // and tz selects 1. Any other value ends parsing with that value quoted in the
            // message.
            if (value == "vex" || value == "ZEMB_VEX") args.converter = 0;
            else if (value == "tz" || value == "ZEMB_TZ") args.converter = 1;
            else {
                error = formatText(tr("--converter には vex か tz を指定して下さい（'%s' は使えません）"), value.c_str());
                return false;
            }
        } else if (matchesOption(arg, "--map")) {
            // Accepted with any command at this point; checkFileCount rejects it unless the
            // command is events.
            if (!optionValue(arg, "--map", argc, argv, i, args.mapFile, error)) return false;
        } else if (arg == "-C") {
            if (!optionValue(arg, "-C", argc, argv, i, args.directory, error)) return false;
        } else {
            // Any other word starting with '-', such as -x or --grid, ends parsing.
            error = formatText(tr("不明なオプションです: '%s'"), std::string(arg).c_str());
            return false;
        }
    }
    // --help and --version skip the count and option checks, so they succeed without a command or
    // files.
    if (args.help || args.version) return true;
    return checkFileCount(args, error);
}

// The usage text, passed through tr like the error messages. It describes the commands in
// kCommands and the options parsed above, so a new command or option needs a line here too.
const char* toolHelpText() {
    return tr(R"(使い方: brindlefax-export [オプション] コマンド ファイル...

エディタで保存したファイルを、ゲームのビルドが使うテキストと画像に変換します。
ゲームプロジェクトのフォルダ（save/system.c、sxy/、obj_char/ のあるフォルダ）で
実行して下さい（または -C でそのフォルダを指定して下さい）。エディタと同じく、
コンバータ、バンクのサイズ、前回のファイルを save/system.c から、イベントの
フィールドを sxy/sxy_def.c から読み込みます。相対名はプロジェクトのフォルダから
見た名前です。テキストはそのフォルダに書き出し、画像は名前の示す場所に書き出します。

コマンド:
  cell FILE.cel...    ファイルごとのセルのコンバート: NAME_cell.c (vex) または
                      NAME_cell.dat (tz)。
                      例: brindlefax-export cell cells/field.cel cells/town.cel
  map FILE.map        マップのコンバート: NAME_map.c (vex) または NAME_map.dat (tz)。
                      例: brindlefax-export map maps/town.map
  events FILE.evt     イベントのコンバート: NAME.sxy と NAME.sym。位置は
                      save/system.c のマップファイル（または --map FILE.map）の
                      マップエリアからの相対位置です。
                      例: brindlefax-export events --map maps/town.map evt/town.evt
  image OUT.bmp|.png  save/system.c のデータ（キャラ、パレット、両バンクのセル、
                      マップ）のマップイメージを、エディタと同じくグリッド線付きで
                      書き出します。名前が .png で終わると同じ画素の PNG です。
                      例: brindlefax-export image --events town.png
  check [FILE.map FILE.evt]
                      テストプレイで見つかることを調べます: プレイヤーがたどり着け
                      ないイベント、マップエリアの外や空のマスにあるイベント、定義に
                      合わないフィールドの値、マップが使う空のセル。見つかったことを
                      1行ずつ FILE: x,y: 内容（グリッドのマス）で表示します。何もなければ
                      終了ステータス 0、あれば 1 です。ファイルの指定がなければ
                      save/system.c のマップファイルとイベントファイルを調べます。
                      例: brindlefax-export check --json
  dump FILE           .cel、.map、.evt ファイルの内容を、git diff やレビュー用に
                      安定したテキストの行で表示します。
                      例: brindlefax-export dump maps/town.map
  init [DIR]          DIR（なければ作ります。指定がなければ今のフォルダ）に、エディタと
                      同じ新しいゲームプロジェクトを作ります: save/system.c、オプション
                      リスト付きの sxy/sxy_def.c、obj_char/char_file.c、フォルダ chars/、
                      cells/、maps/、仮のキャラ、パレット、セルと空のマップ。
                      save/system.c のあるフォルダには何もしません。
                      例: brindlefax-export init ~/games/mygame
  merge BASE OURS THEIRS [PATH]
                      .map、.evt、.cel ファイルの3方向マージです。結果はエディタの
                      セーブと同じ形で OURS に書き出します: マップはマスごと、
                      イベントはレコードごと、セルはセルごとにマージします。
                      衝突はこちら側を残し、PATH: x,y: ...、PATH: KIND n: ...、
                      PATH: cell n: ... の形で表示し、エディタのために
                      PATH.conflicts に書き出します。終了ステータスは衝突なしで 0、
                      衝突ありで 1、読み込めない入力があると 2（OURS はそのまま）
                      です。git がマージドライバとして実行します。
                      例: git config merge.brindlefax.driver "brindlefax-export merge %O %A %B %P"

オプション:
  --converter vex|tz  テキストの出力形式（ZEMB_VEX または ZEMB_TZ）。
                      指定がなければ save/system.c の CONVERTER
  -C DIR              プロジェクトのフォルダ DIR で実行します
  --map FILE.map      events: マップエリアをこのマップファイルから取ります
  --events            image: save/system.c のイベントファイルのOBJを、エディタの
                      イベントモードと同じく描きます
  --no-grid           image: グリッド線を描きません
  --reach             image: どの出入口からもたどり着けない歩けるマスに色を付け、
                      check で見つかったマスを枠で囲みます
  --json              check: 見つかったことを file, x, y, kind, what を持つ
                      オブジェクトの JSON 配列で表示します
  --help              この説明
  --version           バージョン

環境変数:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                      表示の言語: 最初に設定されているものが英語（en）なら英語、
                      それ以外は日本語

書き出したファイルは1行ずつ標準出力に表示します。読み込めないファイルや書き出せ
ないファイルは、エディタのメッセージと共に標準エラーに表示し、書きかけのファイルは
残さず、終了ステータスは 1（コマンドラインの誤りは 2）なので、ビルドスクリプトは
そこで止まります。
)");
}

}  // namespace bf
