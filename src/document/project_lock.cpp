// The project lock file: "host pid\n". Created exclusively, so two editors
// that start at once cannot both take a free project; a stale lock is
// replaced atomically.
#include "document/project_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "document/file_io.h"

namespace bf {

namespace {

// The state projectLock hands out; held becomes true only after this process has written the lock
// file.
ProjectLock gLock;

std::string thisHost() {
    char name[256] = {};
    // The zeroed buffer and the size one short keep the name terminated even when it is cut.
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string lockText() { return thisHost() + " " + std::to_string(static_cast<long>(getpid())) + "\n"; }

// Host is the text before the first space and pid the number after it, so "box 812\n" gives box
// and 812; no space, a leading space or a pid not above 0 gives false.
bool readOwner(LockOwner& owner) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(kProjectLockPath, bytes, 4096)) return false;
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return false;
    owner.host = text.substr(0, space);
    char* end = nullptr;
    owner.pid = std::strtol(text.c_str() + space + 1, &end, 10);
    return owner.pid > 0;
}

// Signal 0 only probes; just ESRCH counts as gone, so a process of another user (EPERM) counts as
// alive.
bool processGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

bool createLock() {
    // O_EXCL makes open fail with EEXIST when a lock exists, which takeProjectLock tests next.
    const int fd = open(kProjectLockPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string text = lockText();
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!ok) unlink(kProjectLockPath);
    return ok;
}

}  // namespace

ProjectLock& projectLock() { return gLock; }
void resetProjectLock() { gLock = ProjectLock{}; }

LockTaken takeProjectLock(LockOwner& owner) {
    if (createLock()) {
        gLock.held = true;
        return LockTaken::Taken;
    }
    if (errno != EEXIST) return LockTaken::Failed;
    owner = LockOwner{};
    // A lock that cannot be read is no one's: an editor writes it whole.
    const bool named = readOwner(owner);
    const bool ours = named && owner.host == thisHost() && owner.pid == getpid();
    // Another host's lock is never taken over, since its process cannot be probed from here.
    if (named && !ours && (owner.host != thisHost() || !processGone(owner.pid))) return LockTaken::HeldByOther;
    const std::string text = lockText();
    if (!writeFileAtomically(kProjectLockPath, text.data(), text.size())) return LockTaken::Failed;
    gLock.held = true;
    return LockTaken::Taken;
}

void releaseProjectLock() {
    if (!gLock.held) return;
    gLock.held = false;
    LockOwner owner;
    // A lock taken over by another editor since then is left to it.
    if (readOwner(owner) && owner.host == thisHost() && owner.pid == getpid()) unlink(kProjectLockPath);
}

}  // namespace bf
