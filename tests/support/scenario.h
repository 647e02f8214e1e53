// The scenario driver: runs the real editor on the headless platform, frame by
// frame, in a temporary copy of a fixture game project, and lets a test act as
// the user (pointer, buttons, keys, characters, dialog answers) and read back
// what the editor did (documents, files, message boxes, pixels).
//
//   Scenario s{"project"};              // tests/fixtures/project, started
//   s.click(16, 48);                    // press and release: two frames
//   s.answerSaveDialog("town.cel");     // for the next Save dialog
//   s.click(16, 80);
//   EXPECT_TRUE(s.fileExists("town.cel"));
//   s.screenshot("town");               // build/screenshots/town.png
//
// Every action ends after the frames that show its effect; see README.md.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/documents.h"
#include "document/system_file.h"
#include "platform/headless.h"
#include "shell/user_settings.h"

namespace bf {

struct Point {
    int x, y;
};

// Answers to the questions start-up itself asks (another editor has the
// project open), queued before it; with `mustStart` false a start that ends
// at once (the user chose to quit) is no failure.
struct StartAnswers {
    std::vector<bool> answers;
    bool mustStart = true;
};

class Scenario {
public:
    // `fixture` is a folder under tests/fixtures (or an absolute path). Its
    // copy becomes the working directory; the editor then starts there and runs
    // until its first screen has composed a frame.
    explicit Scenario(std::string_view fixture = "project");
    // Use `prepare` to change the copy (write files, edit save/system.c) before
    // the editor starts. The headless platform is installed by then, so it
    // may queue the answers to the start's own questions (headlessQueueAnswer,
    // headlessQueueFileChoice): the copy is the folder given with -C, and one
    // without save/system.c is asked about as the program asks.
    Scenario(std::string_view fixture, void (*prepare)(const std::filesystem::path& dir));
    Scenario(std::string_view fixture, void (*prepare)(const std::filesystem::path& dir),
             const StartAnswers& start);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // --- the user ---------------------------------------------------------
    void move(int x, int y);                 // pointer, one frame
    void press(int x, int y);                // pointer there and left button down, one frame
    void release();                          // left button up where the pointer is, one frame
    void click(int x, int y);                // press + release
    void drag(Point from, Point to, int steps = 4);   // press, `steps` moves, release
    void rightPress(int x, int y);
    void rightRelease();
    void rightClick(int x, int y);
    void key(std::uint32_t virtualKey);      // key down (one frame), key up (one frame)
    void keyDown(std::uint32_t virtualKey);  // one frame
    void keyUp(std::uint32_t virtualKey);    // one frame
    void chars(std::string_view text);       // each character typed: key-down, character, key-up
    void minimise();                         // one pass of the loop (no frame runs)
    void restore();
    void closeWindow();                      // the window manager's close request, one frame
    void frames(int n = 1);                  // passes of the loop; the clock runs at 60 Hz

    // --- answers for the next dialogs and questions, in order -------------
    // A relative path is taken inside the project copy.
    void answerOpenDialog(const std::string& path);
    void answerSaveDialog(const std::string& path);
    void cancelDialog();
    void answerQuestion(bool yes);

    // --- what the editor did -------------------------------------------------
    bool running() const { return running_; }   // false once the program ended
    // What the start that settles the project folder returned: -1 when the
    // editor started, else the exit status it ended with (0 after a cancel).
    int startStatus() const { return startStatus_; }
    // The user's settings as that start left them (never written to disk).
    const UserSettings& userSettings() const { return userSettings_; }
    const std::vector<MessageRecord>& messages() const;
    void clearMessages();
    const std::vector<FileDialogRecord>& fileDialogs() const;
    std::uint32_t pixel(int x, int y) const;    // back buffer, 0xRRGGBB
    void screenshot(const std::string& name) const;

    Documents& docs() const;
    CellSet& cells() const;
    MapData& map() const;
    SxyData& sxy() const;
    SystemConfig& config() const;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(std::string_view relative) const { return dir_ / relative; }
    bool fileExists(std::string_view relative) const;
    std::vector<std::uint8_t> readFile(std::string_view relative) const;
    void writeFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;

    // Another program at work on the project's files, as the kernel reports
    // it to a watched folder. Each queues the notice and runs no frame; false
    // when the file's folder is not watched (no notice comes).
    bool noticeFile(std::string_view relative, FileNoticeKind kind) const;
    // Written in place (the notice of its close after writing).
    bool rewriteFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;
    // Written beside and renamed over it, as converters and git do.
    bool replaceFile(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;
    bool removeFile(std::string_view relative) const;

private:
    void start(std::string_view fixture, void (*prepare)(const std::filesystem::path&),
               const StartAnswers& answers = {});
    void queue(const PlatformEvent& event);
    std::string absolute(const std::string& path) const;

    std::filesystem::path dir_;
    std::filesystem::path previousDir_;
    int frameNumber_ = 0;
    bool running_ = false;
    int startStatus_ = -1;
    UserSettings userSettings_;
};

// The editor's wiring (src/app/main.cpp), as the program itself runs it.
void wireEditor();

// Writes a surface as a PNG (for a person to look at). False on failure.
bool writeSurfacePng(const Surface& surface, const std::string& file);

}  // namespace bf
