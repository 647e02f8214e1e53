// Xvfb, openbox, the editor and xdotool, started as child processes by id.
#include "x_session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

// The process's own environment, which childEnvironment copies into every child it starts.
extern char** environ;

namespace bf::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Fixed pauses follow most xdotool steps, so the editor gets frames to react before the next step
// or screenshot.
void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The environment of a child: ours, with DISPLAY set and the dummy video driver
// (which the headless tests may have left in the environment) taken out. The
// language settings are replaced by LANG=C.UTF-8, so that the dialogs the
// tests wait for carry the editor's own Japanese titles on any desktop.
std::vector<std::string> childEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // rfind(prefix, 0) == 0 is a prefix test, so "LANG=" does not match "LANGUAGE=" (its fifth
        // character is U); that is why both are listed. Every variable dropped here is either set
        // again below or would point the child at another display, driver, settings folder or
        // language.
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("LANGUAGE=", 0) == 0 || v.rfind("LC_ALL=", 0) == 0 ||
            v.rfind("LC_MESSAGES=", 0) == 0 || v.rfind("LANG=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.emplace_back("LANG=C.UTF-8");
    // An empty display gives no DISPLAY at all; XDesktop::start passes "" for Xvfb itself, which
    // is the display.
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    // The editor remembers a window scale and a project folder for the user:
    // the tests' own, never the machine user's.
    env.push_back("XDG_CONFIG_HOME=" + (std::filesystem::temp_directory_path() /
                                        ("bf_e2e_config_" + std::to_string(getpid()))).string());
    return env;
}

// Returns the child's pid, or -1 if it could not be started. Standard input is always /dev/null.
// Standard output goes to stdoutFd when given, else /dev/null. Standard error goes to errorFile,
// truncated, unless it is null or empty; Editor always passes errorFile.c_str(), so "" means none.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd = -1,
            const char* directory = nullptr, const char* errorFile = nullptr) {
    std::vector<char*> args, envp;
    // posix_spawn takes char* arrays; the pointers stay valid because argv and env are held by
    // reference until the call returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errorFile && *errorFile)
        posix_spawn_file_actions_addopen(&actions, 2, errorFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The editor runs in its project folder, as `make run` starts it.
    std::string previous;
    // posix_spawn has no working-directory action here, so the whole test process changes folder
    // for the spawn. It changes back right after, whether or not the spawn succeeded.
    if (directory) {
        previous = std::filesystem::current_path().string();
        std::filesystem::current_path(directory);
    }
    pid_t pid = -1;
    // posix_spawnp searches PATH for args[0], so "Xvfb", "openbox" and "xdotool" need no full
    // path. Any nonzero result forces pid to -1.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    if (directory) std::filesystem::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Stops a child we started, and reaps it.
void stop(pid_t& pid) {
    // Zero or negative means never started or already stopped. Setting pid to -1 on every path
    // makes a second call do nothing.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // SIGTERM first, then about one second (50 polls of 20 ms) to exit before SIGKILL and a
    // blocking reap.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        sleepMs(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The processes whose parent is `parent` (the dialogs the editor started).
std::vector<pid_t> childrenOf(pid_t parent) {
    // Scans /proc for numeric entries and reads each one's stat line. A process that exits
    // mid-scan yields an empty line and is skipped.
    std::vector<pid_t> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command name sits in parentheses and may itself hold spaces or ')', so the fields
        // are read after the last ')'. For "1234 (a b) S 1200 ..." this gives state 'S' and ppid
        // 1200.
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            out.push_back(static_cast<pid_t>(std::atoi(name.c_str())));
    }
    return out;
}

// Returns xdotool's standard output and ignores its exit status; a search that finds nothing
// simply yields no lines.
std::string xdotool(const std::string& display, std::vector<std::string> args, double timeout = 20) {
    args.insert(args.begin(), "xdotool");
    std::string out;
    runProgram(display, args, &out, timeout);
    return out;
}

// Splits on newlines and drops empty lines: "12\n\n34\n" gives {"12", "34"}. start moves past each
// newline, so the loop ends once it passes the text's end.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Coordinates are on the root window. A width of zero or less means the whole screen. Opens and
// closes its own connection on each call, and returns an empty Screenshot if the display or the
// image cannot be had.
Screenshot grab(const std::string& display, int x, int y, int w, int h) {
    Screenshot shot;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return shot;
    Window root = DefaultRootWindow(dpy);
    if (w <= 0) {
        XWindowAttributes attr;
        XGetWindowAttributes(dpy, root, &attr);
        w = attr.width;
        h = attr.height;
    }
    // Each pixel keeps only its low 24 bits, the three colour bytes that saveScreenshot splits
    // into red, green and blue.
    XImage* img = XGetImage(dpy, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (img) {
        shot.width = w;
        shot.height = h;
        shot.pixels.resize(static_cast<std::size_t>(w * h));
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                shot.pixels[static_cast<std::size_t>(yy * w + xx)] =
                    static_cast<std::uint32_t>(XGetPixel(img, xx, yy)) & 0xFFFFFFu;
        XDestroyImage(img);
    }
    XCloseDisplay(dpy);
    return shot;
}

}  // namespace

// Returns the child's exit status, or -1 on a pipe or spawn failure, on a timeout, or on death by
// a signal. Standard output is collected into out when out is given.
int runProgram(const std::string& display, const std::vector<std::string>& argv, std::string* out,
               double timeoutSeconds) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = spawn(argv, childEnvironment(display), fds[1]);
    // The parent's copy of the write end must be closed, or read would never see end-of-file when
    // the child exits and every call would run to the deadline.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    char buf[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The time left is recomputed on each pass, so a child that keeps writing cannot stretch
        // the total wait beyond timeoutSeconds.
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) break;
        if (poll(&p, 1, left) <= 0) break;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        if (out) out->append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Reaching the deadline counts as a timeout even if the output had just ended: the child is
    // killed and reaped, and -1 is returned.
    if (Clock::now() >= deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The window manager is stopped before the server it is connected to.
XDesktop::~XDesktop() {
    stop(windowManager_);
    stop(server_);
}

bool XDesktop::start(std::string& error, const std::string& screen) {
    int number = -1;
    // Tries numbers 90 to 189, starting from the pid so parallel runs tend to differ. n = 90 + (n
    // - 89) % 100 steps up and wraps: pid 4321 starts at 111, and after 189 comes 90 + 100 % 100 =
    // 90.
    for (int n = 90 + getpid() % 100, tries = 0; tries < 100; ++tries, n = 90 + (n - 89) % 100) {
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            number = n;
            break;
        }
    }
    if (number < 0) {
        error = "no free X display number";
        return false;
    }
    display_ = ":" + std::to_string(number);
    server_ = spawn({"Xvfb", display_, "-screen", "0", screen, "-nolisten", "tcp"}, childEnvironment(""));
    if (server_ < 0) {
        error = "Xvfb cannot be started: install the package xvfb";
        return false;
    }
    Display* dpy = nullptr;
    // Up to 200 tries 50 ms apart, about ten seconds, for Xvfb to accept connections.
    for (int i = 0; i < 200 && !dpy; ++i) {
        sleepMs(50);
        dpy = XOpenDisplay(display_.c_str());
    }
    if (!dpy) {
        error = "Xvfb did not come up on " + display_;
        return false;
    }
    windowManager_ = spawn({"openbox", "--sm-disable"}, childEnvironment(display_));
    if (windowManager_ < 0) {
        XCloseDisplay(dpy);
        error = "openbox cannot be started: install the package openbox";
        return false;
    }
    // The window manager announces itself on the root window.
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // Reads one window id from the root's property; a nonzero count means the window manager
        // has set it.
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success && data) {
            up = count > 0;
            XFree(data);
        }
        if (!up) sleepMs(50);
    }
    XCloseDisplay(dpy);
    if (!up) {
        error = "openbox did not start on " + display_;
        return false;
    }
    // Exit status 0 from a harmless query shows xdotool is installed and can reach this display.
    if (runProgram(display_, {"xdotool", "getmouselocation"}) != 0) {
        error = "xdotool cannot be run: install the package xdotool";
        return false;
    }
    return true;
}

Editor::Editor(const std::string& display, const std::string& binary, const std::string& workDir,
               const std::string& errorFile, const std::vector<std::string>& arguments, int scale,
               const std::vector<std::string>& environment)
    : display_(display), scale_(scale) {
    // The binary comes first, then the caller's arguments, such as -C and --scale.
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = childEnvironment(display);
    // Extra variables are appended after the standard ones, so they are added to the child's
    // environment rather than filtered.
    env.insert(env.end(), environment.begin(), environment.end());
    // pid_ stays -1 if the spawn failed; waitForWindow then returns false at once.
    pid_ = spawn(argv, env, -1, workDir.c_str(), errorFile.c_str());
}

Editor::~Editor() {
    if (pid_ > 0) {
        // The editor's dialogs are killed first: once the editor is gone they are reparented, and
        // childrenOf(pid_) would no longer find them.
        for (pid_t child : childrenOf(pid_)) kill(child, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Stores the window id and its origin on the screen; move and screenshot rely on both, so this
// must succeed before them.
bool Editor::waitForWindow(double seconds) {
    if (pid_ < 0) return false;
    // By the window's class: its title (the document, the folder, a dash) is
    // UTF-8 text, which xdotool's name search does not read.
    std::vector<std::string> found =
        lines(xdotool(display_, {"search", "--sync", "--onlyvisible", "--classname", "^brindlefax$"}, seconds));
    if (found.empty()) return false;
    window_ = found.front();
    Display* dpy = XOpenDisplay(display_.c_str());
    if (!dpy) return false;
    Window child;
    // xdotool prints the id in decimal, hence stoul. The translated origin is the client area's
    // top-left corner, past any window-manager frame.
    XTranslateCoordinates(dpy, static_cast<Window>(std::stoul(window_)), DefaultRootWindow(dpy), 0, 0, &originX_,
                          &originY_, &child);
    XCloseDisplay(dpy);
    sleepMs(500);   // the first frames: the start scene loads the documents
    return true;
}

// A picture pixel is a square of scale x scale window pixels: its middle.
void Editor::move(int x, int y) {
    // With scale 2 and origin (100, 50), picture point (16, 48) goes to (100 + 32 + 1, 50 + 96 +
    // 1) = (133, 147); with scale 1, scale_ / 2 is 0 and the point maps directly.
    xdotool(display_, {"mousemove", "--sync", std::to_string(originX_ + x * scale_ + scale_ / 2),
                       std::to_string(originY_ + y * scale_ + scale_ / 2)});
    sleepMs(50);
}

void Editor::moveAway() {
    // Absolute root coordinates, outside the origin mapping, so the pointer is out of the picture
    // before a screenshot.
    xdotool(display_, {"mousemove", "--sync", "0", "0"});
    sleepMs(150);
}

void Editor::click(int x, int y) {
    move(x, y);
    xdotool(display_, {"mousedown", "1"});
    sleepMs(80);
    xdotool(display_, {"mouseup", "1"});
    sleepMs(150);
}

void Editor::drag(int x0, int y0, int x1, int y1) {
    move(x0, y0);
    xdotool(display_, {"mousedown", "1"});
    sleepMs(80);
    // Four steps in integer quarters: from (0, 0) to (40, 20) the pointer passes (10, 5), (20,
    // 10), (30, 15) and ends at (40, 20).
    for (int i = 1; i <= 4; ++i) move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    sleepMs(50);
    xdotool(display_, {"mouseup", "1"});
    sleepMs(150);
}

std::string Editor::waitForDialog(const std::string& pattern, double seconds) {
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < deadline) {
        // The editor's own window is skipped, since its title could match too. The first other
        // visible match is returned, or "" when seconds run out.
        for (const std::string& id : lines(xdotool(display_, {"search", "--onlyvisible", "--name", pattern}, 5)))
            if (id != window_) {
                sleepMs(300);   // let it take the focus and draw
                return id;
            }
        sleepMs(100);
    }
    return "";
}

bool Editor::waitForDialogGone(const std::string& pattern, double seconds) {
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < deadline) {
        bool any = false;
        for (const std::string& id : lines(xdotool(display_, {"search", "--onlyvisible", "--name", pattern}, 5)))
            any = any || id != window_;
        if (!any) {
            sleepMs(200);
            return true;
        }
        sleepMs(100);
    }
    return false;
}

void Editor::key(const std::string& keyName) {
    xdotool(display_, {"key", keyName});
    sleepMs(150);
}

// No pause, so a following key or click happens while the key is still held.
void Editor::keyDown(const std::string& keyName) { xdotool(display_, {"keydown", keyName}); }

void Editor::keyUp(const std::string& keyName) {
    xdotool(display_, {"keyup", keyName});
    sleepMs(150);
}

void Editor::type(const std::string& text) {
    // A 20 ms delay between typed characters.
    xdotool(display_, {"type", "--delay", "20", text});
    sleepMs(150);
}

void Editor::focus(const std::string& windowId) {
    xdotool(display_, {"windowactivate", "--sync", windowId}, 5);
    sleepMs(100);
}

std::string Editor::title() const {
    std::vector<std::string> name = lines(xdotool(display_, {"getwindowname", window_}, 5));
    // The first line of getwindowname's output, or "" if xdotool printed nothing.
    return name.empty() ? std::string() : name.front();
}

void Editor::minimise() {
    xdotool(display_, {"windowminimize", "--sync", window_}, 5);
    sleepMs(200);
}

void Editor::signal(int signalNumber) {
    // Does nothing once the exit has been recorded by running(), which sets pid_ to -1.
    if (pid_ > 0) kill(pid_, signalNumber);
}

std::vector<pid_t> Editor::children() const { return pid_ > 0 ? childrenOf(pid_) : std::vector<pid_t>{}; }

// Only the picture area: 640 x 480 times the scale, taken from the client origin, so dialogs
// elsewhere are not in it.
Screenshot Editor::screenshot() const { return grab(display_, originX_, originY_, 640 * scale_, 480 * scale_); }

// The client size without the frame; false before waitForWindow has found a window.
bool Editor::clientSize(int& width, int& height) const {
    Display* dpy = XOpenDisplay(display_.c_str());
    if (!dpy || window_.empty()) {
        if (dpy) XCloseDisplay(dpy);
        return false;
    }
    XWindowAttributes attr;
    const bool ok = XGetWindowAttributes(dpy, static_cast<Window>(std::stoul(window_)), &attr) != 0;
    width = attr.width;
    height = attr.height;
    XCloseDisplay(dpy);
    return ok;
}
Screenshot Editor::screenshotDesktop() const { return grab(display_, 0, 0, 0, 0); }

bool Editor::running() {
    if (pid_ < 0) return false;
    int status = 0;
    // A non-blocking reap. exitStatus_ is -1 for a death by signal, and exitSignal_ is 0 for a
    // normal exit; pid_ becomes -1, so later calls return false and keep the recorded status.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        exitSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        pid_ = -1;
        return false;
    }
    return true;
}

int Editor::waitForExit(double seconds) {
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < deadline) {
        // Returns the recorded status. The same -1 stands for a timeout, a failed start, and a
        // death by signal.
        if (!running()) return exitStatus_;
        sleepMs(50);
    }
    return -1;
}

bool saveScreenshot(const Screenshot& shot, const std::string& name) {
    std::string dir = std::string(BF_SCREENSHOT_DIR) + "/e2e";
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t p : shot.pixels) {
        // 0x336699 is written as the bytes 0x33, 0x66, 0x99; rows are width * 3 bytes long.
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    // An empty screenshot writes no file and returns false.
    return !shot.pixels.empty() &&
           stbi_write_png((dir + "/" + name + ".png").c_str(), shot.width, shot.height, 3, rgb.data(), shot.width * 3) != 0;
}

}  // namespace bf::e2e
