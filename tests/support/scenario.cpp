// The scenario driver. Each Scenario is a true fresh start in this process: the
// headless platform, the shell state, the documents and the surfaces are all
// brought back to their start-up state before the editor starts.
#include "support/scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/termination.h"
#include "render/surface_set.h"
#include "shell/command_line.h"
#include "shell/frame_loop.h"
#include "shell/project_start.h"
#include "shell/shell_state.h"

namespace bf {

namespace fs = std::filesystem;

namespace {
// The virtual-key code of the key that types a character (0 when it has none
// of its own), for the key-up that follows a typed character.
std::uint32_t keyOfCharacter(char c) {
    // The cast keeps characters above 127 from reaching the C character functions as negative
    // values, which they do not accept. Letters map to their upper-case code, so 'a' and 'A' both
    // give 65; digits keep their own code, so '7' gives 55. Anything else but a space gives 0.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return static_cast<std::uint32_t>(std::toupper(u));
    if (std::isdigit(u)) return u;
    if (c == ' ') return VK_SPACE;
    return 0;
}

// The start's own dialogs on the headless platform: the question is a Yes/No
// message box (Yes makes the project, No opens the chooser), the chooser an
// Open dialog whose answer is the folder.
NewProjectAnswer askOnHeadless(const char* title, const char* text) {
    // Only a true answer from the Question box makes the project; false, a queued No included,
    // turns to the chooser.
    return platform().messageBox(title, text, MessageKind::Question) ? NewProjectAnswer::Make
                                                                     : NewProjectAnswer::Choose;
}

FolderAnswer chooseOnHeadless(const char*, const std::string& initialFolder, std::string& folder) {
    // Only the starting folder goes into the request and the title is dropped; on a cancel
    // `folder` is left as it was.
    FileDialogRequest request;
    request.initialPath = initialFolder.c_str();
    const FileDialogResult result = platform().fileDialog(request);
    if (!result.ok) return FolderAnswer::Cancelled;
    folder = result.path;
    return FolderAnswer::Chosen;
}

void failureOnHeadless(const char* title, const char* text) {
    // The box's answer is ignored: a failure needs only to be shown and recorded.
    platform().messageBox(title, text, MessageKind::Warning);
}

// The three callbacks go in the order ProjectStartDialogs takes them: the question, the chooser,
// the failure notice.
ProjectStartDialogs headlessProjectStartDialogs() {
    return ProjectStartDialogs{askOnHeadless, chooseOnHeadless, failureOnHeadless};
}

// A relative name resolves under BF_FIXTURES_DIR, so "project" becomes that folder's project; an
// absolute path is used as it stands.
fs::path fixturePath(std::string_view fixture) {
    fs::path p{fixture};
    return p.is_absolute() ? p : fs::path(BF_FIXTURES_DIR) / p;
}
}  // namespace

// No prepare hook and default StartAnswers, so the editor must start or the test fails.
Scenario::Scenario(std::string_view fixture) { start(fixture, nullptr); }

Scenario::Scenario(std::string_view fixture, void (*prepare)(const fs::path& dir)) {
    start(fixture, prepare);
}

Scenario::Scenario(std::string_view fixture, void (*prepare)(const fs::path& dir), const StartAnswers& answers) {
    start(fixture, prepare, answers);
}

void Scenario::start(std::string_view fixture, void (*prepare)(const fs::path&), const StartAnswers& answers) {
    // Remembered so the destructor can return here after the copy has been made the working
    // directory.
    previousDir_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "brindlefax-scenario-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so pattern becomes the made folder's path. On
    // failure nothing else is set up: dir_ stays empty and running_ stays false.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return;
    }
    dir_ = pattern;
    fs::path source = fixturePath(fixture);
    std::error_code ec;
    // A copy error becomes a test failure, but the start goes on so later checks show what is
    // missing.
    fs::copy(source, dir_, fs::copy_options::recursive, ec);
    if (ec) ADD_FAILURE() << "cannot copy fixture " << source << ": " << ec.message();
    // Installed before prepare runs, so prepare can already queue answers to the start's own
    // questions.
    installHeadlessPlatform();
    if (prepare) prepare(dir_);
    fs::current_path(dir_);

    resetMessages();   // the source texts, whatever the environment says
    // Settling may ask its own questions through the headless dialogs. Any status but kStartEditor
    // ends here with running_ false, and startStatus_ keeps the code.
    startStatus_ = settleProjectFolder(dir_.string(), userSettings_, headlessProjectStartDialogs());
    if (startStatus_ != kStartEditor) return;   // ended before the window: running() is false
    // Queued only after the folder is settled, so these answers are left for the questions the
    // editor asks as it starts, not taken by the folder questions.
    for (bool yes : answers.answers) headlessQueueAnswer(yes);
    // Termination, held surfaces and the surface set go back to their start-up state before the
    // wiring and the start, so an earlier Scenario in this process leaves nothing behind.
    resetTermination();
    releaseAll();
    resetSurfaceSet();
    wireEditor();
    running_ = startEditor();
    // With mustStart false a start that ends at once counts as the user choosing to quit, not as a
    // failure.
    if (!running_) {
        if (answers.mustStart) ADD_FAILURE() << "the editor did not start in " << dir_;
        return;
    }
    // Start scene, the first screen's entry, its first composed frame.
    frames(3);
}

Scenario::~Scenario() {
    // Runs whether or not the editor started. The error_code overloads keep the destructor from
    // throwing; any value of BF_KEEP_SCENARIO leaves the copy on disk, and an empty dir_ removes
    // nothing.
    shutdownEditor();
    resetSurfaceSet();
    resetMessages();
    std::error_code ec;
    fs::current_path(previousDir_, ec);
    if (!dir_.empty() && !std::getenv("BF_KEEP_SCENARIO")) fs::remove_all(dir_, ec);
}

void Scenario::queue(const PlatformEvent& event) { headlessQueueEvent(event); }

void Scenario::frames(int n) {
    // The loop stops at the first pass that reports the program ended, so any later action runs no
    // frame.
    for (int i = 0; i < n && running_; ++i) {
        ++frameNumber_;
        // The clock reads frameNumber_*1000/60 ms, so frame 1 gives 16, frame 3 gives 50 and frame
        // 60 gives 1000; the 1000LL keeps the product in 64 bits.
        headlessSetClock(static_cast<std::uint32_t>(frameNumber_ * 1000LL / 60));
        running_ = runLoopOnce();
    }
}

void Scenario::move(int x, int y) {
    headlessQueuePointer(x, y);
    frames(1);
}

void Scenario::press(int x, int y) {
    headlessQueuePointer(x, y);
    // The pointer is queued before the button so the press lands at (x, y) even when the pointer
    // was elsewhere; both arrive in the same frame.
    headlessQueueButton(true, true, x, y);
    frames(1);
}

void Scenario::release() {
    // Uses the position the editor last read, so after a drag the release lands where the last
    // move left the pointer.
    headlessQueueButton(true, false, input().mouseX, input().mouseY);
    frames(1);
}

void Scenario::click(int x, int y) {
    press(x, y);
    release();
}

void Scenario::drag(Point from, Point to, int steps) {
    press(from.x, from.y);
    // Raised to 1 so the division below never divides by zero. Step i places the pointer at from +
    // (to-from)*i/steps in integer division: from (0,0) to (10,0) in 4 steps gives x = 2, 5, 7,
    // 10, so the last move lands exactly on `to`.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i)
        move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    release();
}

void Scenario::rightPress(int x, int y) {
    headlessQueuePointer(x, y);
    headlessQueueButton(false, true, x, y);
    frames(1);
}

void Scenario::rightRelease() {
    headlessQueueButton(false, false, input().mouseX, input().mouseY);
    frames(1);
}

void Scenario::rightClick(int x, int y) {
    rightPress(x, y);
    rightRelease();
}

void Scenario::keyDown(std::uint32_t virtualKey) {
    headlessQueueKeyDown(virtualKey);
    frames(1);
}

void Scenario::keyUp(std::uint32_t virtualKey) {
    headlessQueueKeyUp(virtualKey);
    frames(1);
}

void Scenario::key(std::uint32_t virtualKey) {
    keyDown(virtualKey);
    keyUp(virtualKey);
}

void Scenario::chars(std::string_view text) {
    for (char c : text) {
        // The character gets its own frame and the key-up its own, so each character costs two
        // frames; one without a key of its own sends a key-up of 0.
        headlessQueueChar(static_cast<unsigned char>(c));
        frames(1);
        keyUp(keyOfCharacter(c));
    }
}

void Scenario::minimise() {
    // Minimise, restore and close all go through the same event queue with zero parameters and run
    // one pass.
    queue(PlatformEvent{EventKind::Minimise, 0, 0, 0});
    frames(1);
}

void Scenario::restore() {
    queue(PlatformEvent{EventKind::Restore, 0, 0, 0});
    frames(1);
}

void Scenario::closeWindow() {
    queue(PlatformEvent{EventKind::CloseRequest, 0, 0, 0});
    frames(1);
}

std::string Scenario::absolute(const std::string& path) const {
    fs::path p{path};
    // A relative path joins the copy, so "town.cel" becomes town.cel inside dir_.
    return (p.is_absolute() ? p : dir_ / p).string();
}

// Both answers queue the same file choice; which dialog takes it depends only on which one opens
// next.
void Scenario::answerOpenDialog(const std::string& path) { headlessQueueFileChoice(absolute(path)); }
void Scenario::answerSaveDialog(const std::string& path) { headlessQueueFileChoice(absolute(path)); }
void Scenario::cancelDialog() { headlessQueueFileCancel(); }
void Scenario::answerQuestion(bool yes) { headlessQueueAnswer(yes); }

const std::vector<MessageRecord>& Scenario::messages() const { return headlessMessages(); }
void Scenario::clearMessages() { headlessClearMessages(); }
const std::vector<FileDialogRecord>& Scenario::fileDialogs() const { return headlessFileDialogs(); }

std::uint32_t Scenario::pixel(int x, int y) const { return readPixel(surfaceSet().backBuffer, x, y); }

void Scenario::screenshot(const std::string& name) const {
    std::string file = std::string(BF_SCREENSHOT_DIR) + "/" + name + ".png";
    // A failed write is reported, but the test goes on.
    if (!writeSurfacePng(surfaceSet().backBuffer, file)) ADD_FAILURE() << "cannot write " << file;
}

Documents& Scenario::docs() const { return documents(); }
CellSet& Scenario::cells() const { return documents().cellSet; }
MapData& Scenario::map() const { return documents().mapData; }
SxyData& Scenario::sxy() const { return documents().sxyData; }
SystemConfig& Scenario::config() const { return systemConfig(); }

bool Scenario::fileExists(std::string_view relative) const { return fs::exists(dir_ / relative); }

std::vector<std::uint8_t> Scenario::readFile(std::string_view relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    // A missing file gives an empty vector: the stream fails and the iterator range is empty.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Scenario::writeFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const {
    fs::path p = dir_ / relative;
    // Parent folders are made first so nested paths can be written; trunc replaces any old
    // contents.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Scenario::noticeFile(std::string_view relative, FileNoticeKind kind) const {
    // The return value tells whether the headless platform watches that file's folder.
    return headlessQueueFileNotice((dir_ / relative).string(), kind);
}

bool Scenario::rewriteFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const {
    writeFile(relative, bytes);
    return noticeFile(relative, FileNoticeKind::Written);
}

bool Scenario::replaceFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const {
    // New bytes go to relative + ".new" and are renamed over the target. The Removed notice for
    // the side name goes before the Written notice for the target, and only the latter's result is
    // returned.
    const std::string beside = std::string(relative) + ".new";
    writeFile(beside, bytes);
    fs::rename(dir_ / beside, dir_ / relative);
    // The kernel reports a rename within the folder from both ends.
    noticeFile(beside, FileNoticeKind::Removed);
    return noticeFile(relative, FileNoticeKind::Written);
}

bool Scenario::removeFile(std::string_view relative) const {
    fs::remove(dir_ / relative);
    // The notice is queued even when there was no file to remove.
    return noticeFile(relative, FileNoticeKind::Removed);
}

}  // namespace bf
