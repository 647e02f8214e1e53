// The real desktop for the end-to-end tests: a virtual X server (Xvfb) with a
// window manager (openbox), the real editor binary in it, and the pointer and
// keys of a person through xdotool. The file dialogs and message boxes are the
// real ones (zenity); the tests answer them by typing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace bf::e2e {

// Runs a program on `display` and waits for it; its standard output is
// returned in `out`. The exit status, or -1 when it could not be started or
// did not end in time.
int runProgram(const std::string& display, const std::vector<std::string>& argv, std::string* out = nullptr,
               double timeoutSeconds = 20);

class XDesktop {
public:
    XDesktop() = default;
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Starts Xvfb on a free display (its screen `screen`, WIDTHxHEIGHTxDEPTH)
    // and openbox on it. False (with `error`) when either program is missing
    // or does not come up.
    bool start(std::string& error, const std::string& screen = "1024x768x24");
    const std::string& display() const { return display_; }

private:
    std::string display_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
};

// The editor's 640x480 picture, 0xRRGGBB, row by row.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class Editor {
public:
    // `errorFile`, when given, receives the editor's standard error.
    // `arguments` go on its command line; `scale` is the window scale they
    // choose, so that the pointer actions and screenshots below stay in the
    // editor's 640x480 coordinates.
    // `environment` adds NAME=value settings (a language, say) to the editor's.
    Editor(const std::string& display, const std::string& binary, const std::string& workDir,
           const std::string& errorFile = "", const std::vector<std::string>& arguments = {}, int scale = 1,
           const std::vector<std::string>& environment = {});
    ~Editor();   // ends the editor and any dialog it left open
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Waits for the main window; false when it did not appear.
    bool waitForWindow(double seconds = 20);

    // Pointer actions in the editor's own 640x480 coordinates. Each step waits
    // a few frames, so that a press and its release land in different frames.
    void move(int x, int y);
    // The pointer to the corner of the screen, off the editor's window.
    void moveAway();
    void click(int x, int y);
    void drag(int x0, int y0, int x1, int y1);

    // The desktop-level windows of the dialogs: waits for a window whose name
    // matches `pattern` (an xdotool regular expression) and that is not the
    // editor; returns its id or 0.
    std::string waitForDialog(const std::string& pattern, double seconds = 15);
    // Waits until no window matches `pattern` any more.
    bool waitForDialogGone(const std::string& pattern, double seconds = 15);
    // Keys and text to the window that has the focus.
    void key(const std::string& keyName);
    // A key held down until keyUp (the walk preview reads held keys).
    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    void type(const std::string& text);
    void focus(const std::string& windowId);

    // The main window's title, as the window manager shows it.
    std::string title() const;
    void minimise();
    // Sends a signal to the editor's process (not to the dialogs it started).
    void signal(int signalNumber);
    // The processes the editor started (its open dialogs).
    std::vector<pid_t> children() const;

    Screenshot screenshot() const;               // the editor's client area, as the window shows it
    // The main window's client area as the X server has it.
    bool clientSize(int& width, int& height) const;
    Screenshot screenshotDesktop() const;        // the whole screen, dialogs included
    bool running();
    // Waits for the program to end; its exit status, or -1 on a timeout or
    // when a signal ended it (endedBySignal then names it).
    int waitForExit(double seconds = 15);
    int endedBySignal() const { return exitSignal_; }

private:
    std::string display_;
    pid_t pid_ = -1;
    std::string window_;
    int originX_ = 0, originY_ = 0;
    int scale_ = 1;
    int exitStatus_ = -1;
    int exitSignal_ = 0;
};

// Writes build/screenshots/e2e/<name>.png.
bool saveScreenshot(const Screenshot& shot, const std::string& name);

}  // namespace bf::e2e
