// The SDL2 backend of the platform table: the window or full-screen display,
// presentation, event translation, the held-key table, colour cursors, and
// the dialogs (zenity first, SDL's message box when zenity cannot start).
//
// Presentation is software by default: each frame is enlarged by a whole
// number straight into the window's own surface, which SDL shows through the
// X server's shared memory, so no OpenGL driver is loaded for a 640x480
// picture. BRINDLEFAX_RENDERER=accelerated chooses SDL's accelerated renderer
// (a streaming texture) instead.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/file_dialog.h"
#include "platform/folder_watch.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/present_layout.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window_id.h"
#include "platform/surface.h"
#include "platform/termination.h"
#include "platform/zenity.h"

namespace bf {
namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;
constexpr int kPendingSize = 64;

struct SdlState {
    DisplayOptions options;
    int windowScale = 1;            // the scale window mode opens with
    SDL_Window* window = nullptr;
    // Software presentation: the window's surface, the picture's place in it,
    // and the back buffer seen as an SDL surface for formats we do not copy ourselves.
    SDL_Surface* windowSurface = nullptr;
    PresentLayout layout;
    bool borderToClear = true;      // the surface or the layout changed: black around the picture first
    SDL_Surface* pictureView = nullptr;
    bool firstFrameNoted = false;
    // Accelerated presentation.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 textureFormat = 0;
    SDL_Cursor* cursors[kCursorCount] = {};
    SDL_Cursor* arrow = nullptr;
    int currentCursor = -1;
    HeldKeyTable held;
    bool lost = false;
    Uint64 nextFrame = 0;   // performance-counter time the next frame is due
    // Events translated but not yet taken (a text input may hold several characters).
    PlatformEvent pending[kPendingSize];
    int pendingHead = 0;
    int pendingCount = 0;
};

SdlState gSdl;

void pushPending(const PlatformEvent& event) {
    if (gSdl.pendingCount == kPendingSize) return;
    gSdl.pending[(gSdl.pendingHead + gSdl.pendingCount) % kPendingSize] = event;
    ++gSdl.pendingCount;
}

std::int16_t clampTo(int value, int limit) {
    if (value < 0) return 0;
    if (value > limit - 1) return static_cast<std::int16_t>(limit - 1);
    return static_cast<std::int16_t>(value);
}

// A pointer position in window pixels as a picture position. The accelerated
// renderer's logical size has SDL map it already; the software path maps it
// back through the picture's place in the window.
PlatformEvent pointerEvent(EventKind kind, int x, int y) {
    if (gSdl.renderer != nullptr) return {kind, 0, clampTo(x, kWidth), clampTo(y, kHeight)};
    return {kind, 0, static_cast<std::int16_t>(pictureX(gSdl.layout, x)),
            static_cast<std::int16_t>(pictureY(gSdl.layout, y))};
}

// ---- display -------------------------------------------------------------

void destroyRenderer() {
    if (gSdl.texture != nullptr) SDL_DestroyTexture(gSdl.texture);
    if (gSdl.renderer != nullptr) SDL_DestroyRenderer(gSdl.renderer);
    gSdl.texture = nullptr;
    gSdl.renderer = nullptr;
    gSdl.textureFormat = 0;
}

bool createRenderer() {
    destroyRenderer();
    gSdl.renderer = SDL_CreateRenderer(gSdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (gSdl.renderer == nullptr) gSdl.renderer = SDL_CreateRenderer(gSdl.window, -1, 0);
    if (gSdl.renderer == nullptr) return false;
    // Full screen keeps a 640x480 picture, integer-scaled, letterboxed in black.
    SDL_RenderSetLogicalSize(gSdl.renderer, kWidth, kHeight);
    SDL_RenderSetIntegerScale(gSdl.renderer, SDL_TRUE);
    return true;
}

void releasePictureView() {
    if (gSdl.pictureView != nullptr) SDL_FreeSurface(gSdl.pictureView);
    gSdl.pictureView = nullptr;
}

void closeDisplay() {
    destroyRenderer();
    releasePictureView();
    gSdl.windowSurface = nullptr;   // the window's own: it goes with the window
    if (gSdl.window != nullptr) SDL_DestroyWindow(gSdl.window);
    gSdl.window = nullptr;
}

// The window scale: the one asked for, or the largest whose window fits the
// desktop's usable area (1 where that area cannot be told).
int chooseWindowScale(const DisplayOptions& options) {
    SDL_Rect usable{};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const int fitting = known ? fittingWindowScale(usable.w, usable.h) : 1;
    if (options.windowScale < 1) return fitting;
    const int asked = std::min(options.windowScale, kMaxWindowScale);
    if (!options.fitToDesktop || !known || asked <= fitting) return asked;
    if (options.scaleGiven)
        std::fprintf(stderr, "brindlefax: %s\n",
                     formatText(tr("--scale %d は画面に収まりません（空きは %d x %d）。--scale %d にします"), asked,
                                usable.w, usable.h, fitting)
                         .c_str());
    return fitting;
}

// The picture's place for the window's present size; pointer events that come
// before the next frame are mapped with it.
void updateLayout() {
    int width = 0, height = 0;
    SDL_GetWindowSize(gSdl.window, &width, &height);
    gSdl.layout = presentLayout(width, height);
    gSdl.borderToClear = true;
}

// Software presentation needs nothing but the window's surface; where there
// is none, the accelerated renderer is the way left.
bool preparePresentation() {
    if (!gSdl.options.accelerated) {
        gSdl.windowSurface = SDL_GetWindowSurface(gSdl.window);
        updateLayout();
        if (gSdl.windowSurface != nullptr) return true;
    }
    return createRenderer();
}

bool openDisplay(bool fullScreen, const char* caption) {
    closeDisplay();
    const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    gSdl.window = SDL_CreateWindow(caption != nullptr ? caption : "", SDL_WINDOWPOS_UNDEFINED,
                                   SDL_WINDOWPOS_UNDEFINED, kWidth * gSdl.windowScale,
                                   kHeight * gSdl.windowScale, flags);
    if (gSdl.window == nullptr || !preparePresentation()) {
        closeDisplay();
        return false;
    }
    gSdl.nextFrame = 0;
    return true;
}

bool setFullScreen(bool fullScreen) {
    if (gSdl.window == nullptr) return false;
    if (SDL_SetWindowFullscreen(gSdl.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (!fullScreen) {
        SDL_SetWindowSize(gSdl.window, kWidth * gSdl.windowScale, kHeight * gSdl.windowScale);
        SDL_SetWindowPosition(gSdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

// Where presentation does not wait for the vertical blank (no vsync, as under
// Xvfb or the dummy driver), sleep so that frames come at 60 a second.
void paceFrame() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frequency / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (gSdl.nextFrame == 0 || now > gSdl.nextFrame + frame) {
        gSdl.nextFrame = now + frame;   // first frame, or far behind: start afresh
        return;
    }
    if (now < gSdl.nextFrame) {
        const Uint64 waitMs = (gSdl.nextFrame - now) * 1000 / frequency;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    }
    gSdl.nextFrame += frame;
}

void presentTexture() {
    SDL_SetRenderDrawColor(gSdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(gSdl.renderer);
    if (gSdl.texture != nullptr) SDL_RenderCopy(gSdl.renderer, gSdl.texture, nullptr, nullptr);
    SDL_RenderPresent(gSdl.renderer);
}

// Where the picture's pixel layout is not the window's (a 24-bit colour mode,
// an unusual visual), SDL converts and enlarges it.
void blitPictureView(const Surface& backBuffer) {
    const Uint32 format =
        backBuffer.bytesPerPixel == 4 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGR24;
    if (gSdl.pictureView == nullptr || gSdl.pictureView->format->format != format ||
        gSdl.pictureView->pixels != backBuffer.pixels.data()) {
        releasePictureView();
        gSdl.pictureView = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(backBuffer.pixels.data()), backBuffer.width, backBuffer.height,
            backBuffer.bytesPerPixel * 8, backBuffer.pitch, format);
        if (gSdl.pictureView == nullptr) return;
    }
    SDL_Rect to{gSdl.layout.offsetX, gSdl.layout.offsetY, backBuffer.width * gSdl.layout.scale,
                backBuffer.height * gSdl.layout.scale};
    SDL_BlitScaled(gSdl.pictureView, nullptr, gSdl.windowSurface, &to);
}

bool sameLayoutAsOurs(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
           format->Bmask == 0xFF;
}

// For the start-up measurement (scripts/measure-start.sh): the wall-clock time
// of the first frame shown, on standard error, when BRINDLEFAX_FIRST_FRAME is set.
void noteFirstFrame() {
    if (gSdl.firstFrameNoted) return;
    gSdl.firstFrameNoted = true;
    if (std::getenv("BRINDLEFAX_FIRST_FRAME") == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "brindlefax: first frame at %lld%09ld\n", static_cast<long long>(now.tv_sec),
                 now.tv_nsec);
}

// The window's surface may be replaced (full screen, a resize): it is asked
// for every frame, and a new one or a new layout is cleared to black first.
void presentSoftware(const Surface& backBuffer) {
    SDL_Surface* surface = SDL_GetWindowSurface(gSdl.window);
    if (surface == nullptr) return;
    const PresentLayout layout = presentLayout(surface->w, surface->h);
    if (surface != gSdl.windowSurface || gSdl.borderToClear) SDL_FillRect(surface, nullptr, 0);
    gSdl.borderToClear = false;
    gSdl.windowSurface = surface;
    gSdl.layout = layout;
    if (backBuffer.bytesPerPixel == 4 && sameLayoutAsOurs(surface->format)) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        scalePicture(backBuffer, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w,
                     surface->h, layout);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        blitPictureView(backBuffer);
    }
    SDL_UpdateWindowSurface(gSdl.window);
}

void present(const Surface& backBuffer) {
    if (gSdl.window == nullptr || backBuffer.empty()) return;
    if (gSdl.renderer == nullptr) {
        presentSoftware(backBuffer);
        noteFirstFrame();
        paceFrame();
        return;
    }
    // 32-bit pixels 0x00RRGGBB are ARGB8888 words; 24-bit pixels are the bytes B, G, R.
    const Uint32 format =
        backBuffer.bytesPerPixel == 4 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_BGR24;
    if (gSdl.texture == nullptr || gSdl.textureFormat != format) {
        if (gSdl.texture != nullptr) SDL_DestroyTexture(gSdl.texture);
        gSdl.texture = SDL_CreateTexture(gSdl.renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                         backBuffer.width, backBuffer.height);
        gSdl.textureFormat = gSdl.texture != nullptr ? format : 0;
        if (gSdl.texture == nullptr) return;
    }
    SDL_UpdateTexture(gSdl.texture, nullptr, backBuffer.pixels.data(), backBuffer.pitch);
    presentTexture();
    noteFirstFrame();
    paceFrame();
}

bool surfacesLost() {
    const bool lost = gSdl.lost;
    gSdl.lost = false;
    return lost;
}

void setTitle(const char* caption) {
    if (gSdl.window != nullptr) SDL_SetWindowTitle(gSdl.window, caption != nullptr ? caption : "");
}

// ---- events --------------------------------------------------------------

void translateKey(const SDL_KeyboardEvent& key, EventKind kind) {
    const std::uint32_t vk = virtualKeyOfSdlKey(key.keysym.sym);
    if (vk == 0) return;
    const PlatformEvent event{kind, vk, 0, 0};
    noteHeldKey(gSdl.held, event);
    pushPending(event);
}

// One character event per code point of the UTF-8 text.
void translateText(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        std::uint32_t code = *p;
        int extra = 0;
        if (code >= 0xF0) {
            code &= 0x07;
            extra = 3;
        } else if (code >= 0xE0) {
            code &= 0x0F;
            extra = 2;
        } else if (code >= 0xC0) {
            code &= 0x1F;
            extra = 1;
        }
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = code << 6 | (*p & 0x3F);
        pushPending({EventKind::Char, code, 0, 0});
    }
}

void translateWindow(const SDL_WindowEvent& w) {
    const bool minimised =
        gSdl.window != nullptr && (SDL_GetWindowFlags(gSdl.window) & SDL_WINDOW_MINIMIZED) != 0;
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED: pushPending({EventKind::Minimise, 0, 0, 0}); break;
        case SDL_WINDOWEVENT_RESTORED: pushPending({EventKind::Restore, 0, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            pushPending({EventKind::Activate, 1u | (minimised ? 2u : 0u), 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has the focus never report it.
            gSdl.held = HeldKeyTable{};
            pushPending({EventKind::Activate, minimised ? 2u : 0u, 0, 0});
            break;
        case SDL_WINDOWEVENT_CLOSE: pushPending({EventKind::CloseRequest, 0, 0, 0}); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (gSdl.window != nullptr) updateLayout();
            break;
        default: break;
    }
}

void translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: translateKey(e.key, EventKind::KeyDown); break;
        case SDL_KEYUP: translateKey(e.key, EventKind::KeyUp); break;
        case SDL_TEXTINPUT: translateText(e.text.text); break;
        case SDL_MOUSEMOTION: pushPending(pointerEvent(EventKind::PointerMove, e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            EventKind kind;
            if (e.button.button == SDL_BUTTON_LEFT) kind = down ? EventKind::LeftDown : EventKind::LeftUp;
            else if (e.button.button == SDL_BUTTON_RIGHT) kind = down ? EventKind::RightDown : EventKind::RightUp;
            else break;
            pushPending(pointerEvent(kind, e.button.x, e.button.y));
            break;
        }
        case SDL_WINDOWEVENT: translateWindow(e.window); break;
        case SDL_QUIT: pushPending({EventKind::CloseRequest, 0, 0, 0}); break;
        case SDL_RENDER_TARGETS_RESET: gSdl.lost = true; break;
        case SDL_RENDER_DEVICE_RESET:
            gSdl.lost = true;
            if (gSdl.renderer != nullptr) createRenderer();
            break;
        default: break;
    }
}

bool pollEvent(PlatformEvent& event) {
    SDL_Event e;
    while (gSdl.pendingCount == 0 && SDL_PollEvent(&e) != 0) translate(e);
    if (gSdl.pendingCount == 0) return false;
    event = gSdl.pending[gSdl.pendingHead];
    gSdl.pendingHead = (gSdl.pendingHead + 1) % kPendingSize;
    --gSdl.pendingCount;
    return true;
}

// Waits in short steps: a termination signal does not wake SDL's own wait.
void waitEvent() {
    constexpr int kStepMs = 100;
    while (gSdl.pendingCount == 0 && !terminationRequested())
        if (SDL_WaitEventTimeout(nullptr, kStepMs) != 0) return;
}

std::uint32_t ticks() { return SDL_GetTicks(); }

bool keyHeld(HeldKey key) { return isHeld(gSdl.held, key); }

// ---- cursors -------------------------------------------------------------

bool createCursor(int slot, const std::uint32_t* argb, int width, int height, int hotX, int hotY) {
    if (slot < 1 || slot >= kCursorCount || argb == nullptr) return false;
    if (gSdl.cursors[slot] != nullptr) SDL_FreeCursor(gSdl.cursors[slot]);
    gSdl.cursors[slot] = nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) return false;
    gSdl.cursors[slot] = SDL_CreateColorCursor(picture, hotX, hotY);
    SDL_FreeSurface(picture);
    gSdl.currentCursor = -1;
    return gSdl.cursors[slot] != nullptr;
}

void releaseCursors() {
    if (gSdl.arrow != nullptr) SDL_SetCursor(gSdl.arrow);
    for (SDL_Cursor*& c : gSdl.cursors) {
        if (c != nullptr) SDL_FreeCursor(c);
        c = nullptr;
    }
    gSdl.currentCursor = -1;
}

void setCursor(int slot) {
    if (slot == gSdl.currentCursor) return;
    gSdl.currentCursor = slot;
    SDL_Cursor* cursor = slot > 0 && slot < kCursorCount ? gSdl.cursors[slot] : nullptr;
    if (cursor == nullptr) {
        if (gSdl.arrow == nullptr) gSdl.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        cursor = gSdl.arrow;
    }
    if (cursor != nullptr) SDL_SetCursor(cursor);
}

// ---- dialogs -------------------------------------------------------------

// While a dialog is open: show the last frame again and drop the input meant
// for the editor (the dialog is modal), keeping the window alive.
void keepAlive(void*) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    if (gSdl.renderer != nullptr) presentTexture();
    else if (gSdl.windowSurface != nullptr) SDL_UpdateWindowSurface(gSdl.window);
}

ZenityHost dialogHost() {
    ZenityHost host;
    host.keepAlive = keepAlive;
    if (gSdl.window != nullptr) host.window = x11WindowId(gSdl.window);
    return host;
}

// After a modal dialog: keys released meanwhile were dropped with the input.
void afterDialog() {
    gSdl.held = HeldKeyTable{};
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
}

bool sdlMessageBox(const char* title, const char* text, MessageKind kind) {
    // SDL's box cannot be closed from outside: none is opened while ending.
    if (terminationRequested()) return false;
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, tr("はい")},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, tr("いいえ")},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
    };
    const bool question = kind == MessageKind::Question;
    SDL_MessageBoxData data{};
    data.flags = kind == MessageKind::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    data.window = gSdl.window;
    data.title = title;
    data.message = text;
    data.numbuttons = question ? 2 : 1;
    data.buttons = question ? yesNo : ok;
    int button = -1;   // -1: closed without a button, which is No
    if (SDL_ShowMessageBox(&data, &button) != 0) return false;
    return question ? button == 1 : true;
}

bool messageBox(const char* title, const char* text, MessageKind kind) {
    const ZenityStatus status = zenityMessage(dialogHost(), title, text, kind);
    bool answer;
    if (status == ZenityStatus::Unavailable) answer = sdlMessageBox(title, text, kind);
    else if (status == ZenityStatus::Interrupted) answer = false;   // a question unanswered is No
    else answer = kind != MessageKind::Question || status == ZenityStatus::Ok;
    afterDialog();
    return answer;
}

bool showZenityFileDialog(const FileDialogRequest& request, char* path, void*) {
    const ZenityStatus status = zenityFile(dialogHost(), request, path);
    if (status == ZenityStatus::Unavailable) {
        sdlMessageBox(tr("エラー"),
                      tr("ファイルダイアログを表示できません。\n"
                         "zenity パッケージをインストールしてください。"),
                      MessageKind::Warning);
        return false;
    }
    return status == ZenityStatus::Ok;
}

FileDialogResult fileDialog(const FileDialogRequest& request) {
    const FileDialogResult result = runFileDialog(request, showZenityFileDialog, nullptr);
    afterDialog();
    return result;
}

}  // namespace

const char* sdlFailureText() { return SDL_GetError(); }

namespace {
// SDL hands the window's title to X in the character set of the process's
// locale, and drops the whole title when it cannot be converted: the C
// locale a program starts in would lose every title with a dash or a
// Japanese folder name. The desktop's own locale, else UTF-8.
void takeUtf8Locale() {
    if (std::setlocale(LC_CTYPE, "") == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// SDL falls back to drivers without a screen when no display answers; only a
// run that asked for one (the tests, SDL_VIDEODRIVER=dummy) wants it.
bool drawsNowhere(const char* driver) {
    if (driver == nullptr) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && asked[0] != '\0') return false;
    return std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}
}  // namespace

bool installSdlPlatform(const DisplayOptions& options) {
    takeUtf8Locale();
    // Closing the window is a close request like any other, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SIGINT and SIGTERM are the program's own (platform/termination.h), not
    // a close request that would wait for an answer nobody gives.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface straight through the X server, not through an
    // OpenGL texture that SDL would otherwise try first.
    if (!options.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        SDL_SetError("no video driver that shows a window (is DISPLAY or WAYLAND_DISPLAY set?)");
        return false;
    }
    gSdl = SdlState{};
    gSdl.options = options;
    gSdl.windowScale = chooseWindowScale(options);
    installPlatform(Platform{openDisplay, closeDisplay, setFullScreen, present, pollEvent, waitEvent,
                             ticks, keyHeld, createCursor, releaseCursors, setCursor, messageBox,
                             fileDialog, surfacesLost, setTitle, folderWatchAdd, folderWatchTake,
                             folderWatchClose});
    return true;
}

void shutdownSdlPlatform() {
    releaseCursors();
    if (gSdl.arrow != nullptr) SDL_FreeCursor(gSdl.arrow);
    gSdl.arrow = nullptr;
    closeDisplay();
    folderWatchClose();
    SDL_Quit();
    installPlatform(nullPlatform());
}

}  // namespace bf
