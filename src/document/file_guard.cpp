// Output targets, the inputs of a run, temporary names and their removal on a
// termination signal.
#include "document/file_guard.h"

#include <fcntl.h>
#include <time.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace bf {

namespace {

// The refusal found by the most recent resolveOutputTarget; each call overwrites it, so
// lastOutputRefusal and outputFailureText only ever describe the latest target.
OutputRefusal gLastRefusal = OutputRefusal::None;
// The first errno noted since the last resolveOutputTarget, which resets it to zero;
// outputFailureText maps it to a message when there was no refusal.
int gLastOutputError = 0;

// A file as stat identifies it, so every path that reaches the same file, whether through a hard
// link, a symbolic link or a relative name, compares equal.
struct InputIdentity {
    dev_t device;
    ino_t inode;
};
// While false, noteInputFile ignores every file, so gInputs stays empty and isRememberedInput
// finds nothing.
bool gRememberInputs = false;
std::vector<InputIdentity> gInputs;

// Held temporary names. A slot's name is complete before `used` is set and
// `used` is cleared before the name changes, so the signal handler only ever
// sees whole names.
constexpr int kTemporarySlots = 8;
// `used` is a volatile sig_atomic_t so that the handler reads the flag exactly as the main code
// last stored it.
struct TemporarySlot {
    volatile std::sig_atomic_t used;
    char path[PATH_MAX];
};
// At most eight names are held at once; with every slot taken, holdTemporary returns -1.
TemporarySlot gTemporaries[kTemporarySlots];

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Runs as the signal handler and calls only unlink, sigaction and raise, which are
// async-signal-safe. It restores the default action and raises the signal again so the process
// ends as killed by that signal. The raised signal stays blocked until the handler returns and is
// delivered then.
void removeTemporariesAndEnd(int signal)
{
    for (TemporarySlot& slot : gTemporaries)
        if (slot.used) ::unlink(slot.path);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

}  // namespace

OutputTarget resolveOutputTarget(const char* path)
{
    OutputTarget target;
    target.path = path;
    struct stat info {};
    // When lstat shows a link, realpath gives the file it ends at. For a dangling link realpath
    // fails, the path stays the link, the stat below fails and `exists` stays false.
    if (::lstat(target.path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // A save through a link replaces the file the link names, so that the
        // link stays and the file it shares is the one that changes.
        if (char* const real = ::realpath(target.path.c_str(), nullptr)) {
            target.path = real;
            std::free(real);
        }
    }
    if (::stat(target.path.c_str(), &info) == 0) {
        target.exists = true;
        // Only the permission bits, setuid, setgid and sticky included, which the writer copies
        // onto the replacement.
        target.mode = info.st_mode & 07777;
        if (!S_ISREG(info.st_mode))
            target.refusal = OutputRefusal::NotRegularFile;
        else if (isRememberedInput(info.st_dev, info.st_ino))
            target.refusal = OutputRefusal::IsAnInput;
        else if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
            target.refusal = OutputRefusal::ReadOnly;   // the rename would replace it regardless
    }
    gLastRefusal = target.refusal;
    gLastOutputError = 0;
    return target;
}

OutputRefusal lastOutputRefusal() { return gLastRefusal; }

const char* outputFailureText(const char* otherwise)
{
    switch (gLastRefusal) {
    case OutputRefusal::NotRegularFile: return kOutputNotRegular;
    case OutputRefusal::IsAnInput: return kOutputIsInput;
    case OutputRefusal::ReadOnly: return kOutputReadOnly;
    case OutputRefusal::None: break;
    }
    // Reached only without a refusal; for example a write that failed with EDQUOT reports the same
    // text as ENOSPC.
    switch (gLastOutputError) {
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EACCES:
    case EPERM: return kNoPermission;
    case EROFS: return kReadOnlyDisk;
    default: break;
    }
    return otherwise;
}

void noteOutputError(int error)
{
    // The first error wins, so a failure during clean-up does not hide the one that caused it.
    if (gLastOutputError == 0) gLastOutputError = error;
}

void rememberInputs(bool on)
{
    gRememberInputs = on;
    // Switching either way empties the list, so a run starts with no inputs remembered.
    gInputs.clear();
}

void noteInputFile(dev_t device, ino_t inode)
{
    // Duplicates are skipped by a linear search, so each file appears once.
    if (!gRememberInputs || isRememberedInput(device, inode)) return;
    gInputs.push_back({device, inode});
}

bool noteInputPath(const char* path)
{
    struct stat info {};
    if (::stat(path, &info) != 0) return false;
    noteInputFile(info.st_dev, info.st_ino);
    return true;
}

bool isRememberedInput(dev_t device, ino_t inode)
{
    for (const InputIdentity& input : gInputs)
        if (input.device == device && input.inode == inode) return true;
    return false;
}

std::string temporaryPatternFor(const std::string& target)
{
    constexpr std::size_t kSuffix = 7;  // ".XXXXXX"
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string pattern = target;
    // Example with NAME_MAX 255: a 250-byte file name gives 257 with the suffix, so the pattern is
    // cut to 248 bytes of name before ".XXXXXX" is added.
    if (target.size() - nameStart + kSuffix > NAME_MAX) pattern.resize(nameStart + NAME_MAX - kSuffix);
    return pattern + ".XXXXXX";
}

namespace {
int holdTemporary(const char* path)
{
    const std::size_t length = std::strlen(path);
    // A name too long for a slot is not held and -1 is returned.
    if (length >= PATH_MAX) return -1;
    for (int i = 0; i < kTemporarySlots; ++i) {
        TemporarySlot& slot = gTemporaries[i];
        if (slot.used) continue;
        // The name is copied in full before `used` is set, as the slot rule requires.
        std::memcpy(slot.path, path, length + 1);
        slot.used = 1;
        return i;
    }
    return -1;
}

// Six characters for the name, different for every call in every process.
void fillUnique(char* x)
{
    static std::uint64_t state = 0;
    // Seeded once per process from the clock and the process id; every later call only advances
    // the state.
    if (state == 0) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        state = (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^ static_cast<std::uint64_t>(now.tv_sec) ^
                (static_cast<std::uint64_t>(::getpid()) << 40) ^ 0x9E3779B97F4A7C15ull;
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    std::uint64_t bits = state >> 16;
    // Six base-62 digits, taken from the state's upper bits.
    for (int i = 0; i < 6; ++i, bits /= 62) x[i] = kLetters[bits % 62];
}
}  // namespace

int createHeldTemporary(std::string& pattern, int& slot)
{
    slot = -1;
    // A pattern shorter than six characters has no room for the X's, so nothing is created.
    if (pattern.size() < 6) return -1;
    char* const x = pattern.data() + pattern.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fillUnique(x);
        // The name is held before open, so a signal arriving just after creation still finds it.
        slot = holdTemporary(pattern.c_str());
        const int fd = ::open(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // releaseTemporary only clears a flag, so errno from the failed open is still intact for
        // the check below.
        releaseTemporary(slot);
        slot = -1;
        // EEXIST means the name is taken and another one is drawn, up to 100 tries; any other
        // error is recorded and ends the attempt.
        if (errno != EEXIST) {
            noteOutputError(errno);
            return -1;
        }
    }
    return -1;
}

void releaseTemporary(int slot)
{
    // -1 and other out-of-range slots are ignored.
    if (slot >= 0 && slot < kTemporarySlots) gTemporaries[slot].used = 0;
}

void removeTemporariesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    // All three signals are blocked while the handler runs, so a second one cannot interrupt a
    // removal halfway.
    for (int signal : kCleanedSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kCleanedSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace bf
