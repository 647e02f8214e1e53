// The frame loop. The editor redraws its whole picture every frame into the back
// buffer; the screens and their windows are tasks that poll InputState.
#include "shell/frame_loop.h"

#include <cstdio>
#include <string>

#include "document/definitions.h"
#include "document/project_lock.h"
#include "document/system_file.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/termination.h"
#include "render/controls.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "shell/disk_changes.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/start_scene.h"
#include "shell/unsaved_work.h"
#include "shell/window_procedure.h"

namespace bf {

namespace {
constexpr std::uint32_t kDiagnosticsColour = 0x0000FF;   // red, red in the lowest byte
constexpr int kFaceSize = 16;

// Sets the display into the mode too.
bool setUpDisplayMode(bool fullScreen) {
    releaseSurfaces();
    return createSurfaces(kScreenWidth, kScreenHeight, systemConfig().colorMode, fullScreen);
}
}  // namespace

bool exitWhenRequested() { return shell().quitRequested != 0; }

namespace {

// One editor per project: when another running editor holds the project's
// lock, the user chooses between opening it read-only and quitting.
bool claimProject() {
    LockOwner owner;
    if (takeProjectLock(owner) != LockTaken::HeldByOther) return true;
    const std::string text = std::string(tr(kLockedByOther)) + "\n" + tr(kLockHost) + owner.host + "\n" +
                             tr(kLockProcess) + std::to_string(owner.pid) + "\n" + tr(kAskReadOnly);
    if (!platform().messageBox(tr(kLockTitle), text.c_str(), MessageKind::Question)) return false;
    projectLock().readOnly = true;
    return true;
}

}  // namespace

bool startEditor() {
    resetShellState();
    readSxyDefinitions();   // reads the object list too, when the definitions exist
    const SystemConfig& cfg = systemConfig();
    if (!platform().openDisplay(cfg.fullScreen, kWindowTitle)) return false;
    shell().frameFunction = startScene;   // installed when the window is created
    shell().windowActive = 1;
    if (!createSurfaces(kScreenWidth, kScreenHeight, cfg.colorMode, cfg.fullScreen) || !claimProject()) {
        releaseAll();
        platform().closeDisplay();
        return false;
    }
    return true;
}

namespace {

bool endsATap(const PlatformEvent& event, const EventBatch& batch) {
    return (event.kind == EventKind::LeftUp && batch.leftDown) ||
           (event.kind == EventKind::RightUp && batch.rightDown) ||
           (event.kind == EventKind::KeyUp && batch.keyDown);
}

void noteDown(const PlatformEvent& event, EventBatch& batch) {
    if (event.kind == EventKind::LeftDown) batch.leftDown = 1;
    if (event.kind == EventKind::RightDown) batch.rightDown = 1;
    if (event.kind == EventKind::KeyDown || event.kind == EventKind::Char) batch.keyDown = 1;
}

// Hands the waiting events to the window procedure, up to the release of a
// press that came in this same pass: that one waits for the next pass.
void dispatchEvents() {
    EventBatch& batch = shell().batch;
    batch.leftDown = batch.rightDown = batch.keyDown = 0;
    if (batch.hasHeldBack) {
        batch.hasHeldBack = 0;
        windowProcedure(batch.heldBack);
    }
    PlatformEvent event;
    while (platform().pollEvent(event)) {
        if (endsATap(event, batch)) {
            batch.heldBack = event;
            batch.hasHeldBack = 1;
            return;
        }
        noteDown(event, batch);
        windowProcedure(event);
    }
}

}  // namespace

namespace {
// A termination signal ends the loop without the exit check's questions: no
// one may be there to answer them. The work is kept in the recovery folder.
bool endOnTerminationSignal() {
    recoverUnsavedWork();
    return false;
}
}  // namespace

bool runLoopOnce() {
    if (terminationRequested()) return endOnTerminationSignal();
    dispatchEvents();
    ShellState& sh = shell();
    if (sh.ended) return false;
    bool (*exitCheck)() = editorWiring().exitCheck ? editorWiring().exitCheck : exitWhenRequested;
    if (sh.windowActive) {
        runFrame();
        if (sh.ended) return false;
        // A dialog of this frame may have been closed by the signal.
        if (terminationRequested()) return endOnTerminationSignal();
        updateWindowTitle();
        platform().present(surfaceSet().backBuffer);
        return !exitCheck();
    }
    // Minimised: no frames. A close request from the taskbar is still answered.
    if (sh.quitRequested) return !exitCheck();
    if (!sh.batch.hasHeldBack) platform().waitEvent();   // returns on a termination signal too
    return true;
}

void shutdownEditor() {
    releaseProjectLock();
    releaseAll();
    platform().closeDisplay();
}

void reportNoDisplay(const char* detail) {
    std::fprintf(stderr, "brindlefax: no display was found%s%s\n", detail && detail[0] ? ": " : "",
                 detail ? detail : "");
}

int runEditor() {
    if (!startEditor()) {
        // Without a window there is nothing to show and nobody to ask.
        reportNoDisplay("the window could not be opened");
        shutdownEditor();
        return 1;
    }
    while (runLoopOnce()) {
    }
    shutdownEditor();
    return shell().exitStatus;
}

void runFrame() {
    ShellState& sh = shell();
    if (restoreLostSurfaces()) callRedrawScreen();
    // Files changed on disk are taken in while a screen runs: the start scene
    // has loaded the documents by then.
    if (sh.redrawScreen) takeDiskChanges();
    platform().setCursor(cursorForModeFlags(modeFlags(), sh.currentScreen));
    if (sh.frameFunction) sh.frameFunction();
    std::uint16_t fps = measureFrameRate();
    drawFrameRateFace(fps);
    if (systemConfig().userLevel == kUserMaster) drawDiagnostics(fps);
}

// The first call always takes a sample, whatever the clock reads, so the rate is
// 1 until a full second has passed.
std::uint16_t measureFrameRate() {
    FrameRateState& fr = shell().frameRate;
    ++fr.frameCount;
    std::uint32_t now = platform().ticks();
    if (!fr.sampled || now - fr.sampleTime > 1000) {
        fr.framesLastSecond = static_cast<std::uint16_t>(fr.frameCount - fr.sampleCount);
        fr.sampleCount = fr.frameCount;
        fr.sampleTime = now;
        fr.sampled = 1;
    }
    return fr.framesLastSecond;
}

// Rows of the faces bitmap: red (60 and more), magenta, yellow, blue (below 30).
void drawFrameRateFace(std::uint16_t framesPerSecond) {
    FrameRateState& fr = shell().frameRate;
    int level = framesPerSecond >= 60 ? 0 : framesPerSecond >= 50 ? 1 : framesPerSecond >= 30 ? 2 : 3;
    int phase = fr.faceCounter >= 32 ? 1 : 0;
    fr.faceCounter = static_cast<std::uint16_t>((fr.faceCounter + 1) & 63);
    SurfaceSet& set = surfaceSet();
    blit(set.imageAssets[AssetFaces], phase * kFaceSize, level * kFaceSize, kFaceSize, kFaceSize,
         set.backBuffer, 0, 0, kFaceSize, kFaceSize);
}

void drawDiagnostics(std::uint16_t framesPerSecond) {
    Surface& back = surfaceSet().backBuffer;
    const InputState& in = input();
    const SystemConfig& cfg = systemConfig();
    char line[64];
    std::snprintf(line, sizeof line, "%dFPS", framesPerSecond);
    drawSystemText(back, 0, 0, line, kDiagnosticsColour);
    std::snprintf(line, sizeof line, "mmx,mmy:%d,%d", in.mouseX, in.mouseY);
    drawSystemText(back, 0, 20, line, kDiagnosticsColour);
    std::snprintf(line, sizeof line, "vram max:%x", surfaceSet().videoMemoryTotal);
    drawSystemText(back, 0, 40, line, kDiagnosticsColour);
    std::snprintf(line, sizeof line, "vram free:%x", surfaceSet().videoMemoryFree);
    drawSystemText(back, 0, 60, line, kDiagnosticsColour);
    std::snprintf(line, sizeof line, "%u", static_cast<unsigned>(in.keyCode));
    drawSystemText(back, 0, 100, line, kDiagnosticsColour);
    drawSystemText(back, 0, 120, cfg.fullCellFile, kDiagnosticsColour);
    drawSystemText(back, 0, 140, cfg.partCellFile, kDiagnosticsColour);
    std::snprintf(line, sizeof line, "%d", fileNameStart(cfg.partCellFile));
    drawSystemText(back, 0, 160, line, kDiagnosticsColour);
}

// The fall-back puts the display back into the previous mode as well, window
// style included, so a failed switch leaves the editor exactly as it was.
void toggleFullScreen() {
    SystemConfig& cfg = systemConfig();
    cfg.fullScreen = !cfg.fullScreen;
    if (setUpDisplayMode(cfg.fullScreen)) {
        callRedrawScreen();
        return;
    }
    cfg.fullScreen = !cfg.fullScreen;
    if (setUpDisplayMode(cfg.fullScreen)) {
        callRedrawScreen();
        return;
    }
    destroyWindow();
}

void destroyWindow() { shell().ended = 1; }

}  // namespace bf
