// inotify behind the platform's folder watching. A folder is watched rather
// than its files, so that a file replaced by a rename (a converter's output,
// git's checkout) is still seen: the new file arrives as IN_MOVED_TO.
#include "platform/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace bf {
namespace {

constexpr std::uint32_t kWatchedChanges =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR;

struct WatchState {
    int fd = -1;
    // What one read() gave and how far the notices of it were handed out.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    std::size_t filled = 0;
    std::size_t at = 0;
};
WatchState gWatch;

bool refill() {
    gWatch.at = 0;
    gWatch.filled = 0;
    const ssize_t n = ::read(gWatch.fd, gWatch.buffer, sizeof gWatch.buffer);
    if (n <= 0) return false;   // EAGAIN: nothing waiting
    gWatch.filled = static_cast<std::size_t>(n);
    return true;
}

// The kind a kernel event is, false for one that concerns no file of the folder.
bool noticeKind(const inotify_event& event, FileNoticeKind& kind) {
    if (event.mask & IN_Q_OVERFLOW) {
        kind = FileNoticeKind::Overflow;
        return true;
    }
    if (event.len == 0 || (event.mask & IN_ISDIR)) return false;
    if (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) kind = FileNoticeKind::Written;
    else if (event.mask & IN_CREATE) kind = FileNoticeKind::Created;
    else if (event.mask & (IN_DELETE | IN_MOVED_FROM)) kind = FileNoticeKind::Removed;
    else return false;
    return true;
}

}  // namespace

int folderWatchAdd(const char* folder) {
    if (gWatch.fd < 0) gWatch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (gWatch.fd < 0) return -1;
    return ::inotify_add_watch(gWatch.fd, folder, kWatchedChanges);
}

bool folderWatchTake(FileNotice& notice) {
    if (gWatch.fd < 0) return false;
    for (;;) {
        if (gWatch.at >= gWatch.filled && !refill()) return false;
        const auto* event = reinterpret_cast<const inotify_event*>(gWatch.buffer + gWatch.at);
        gWatch.at += sizeof(inotify_event) + event->len;
        FileNoticeKind kind;
        if (!noticeKind(*event, kind)) continue;
        notice.kind = kind;
        notice.folder = kind == FileNoticeKind::Overflow ? -1 : event->wd;
        notice.name[0] = '\0';
        if (kind != FileNoticeKind::Overflow) {
            const std::size_t length = strnlen(event->name, event->len);
            if (length >= sizeof notice.name) continue;   // longer than any name we watch
            std::memcpy(notice.name, event->name, length + 1);
        }
        return true;
    }
}

void folderWatchClose() {
    if (gWatch.fd >= 0) ::close(gWatch.fd);
    gWatch.fd = -1;
    gWatch.filled = gWatch.at = 0;
}

}  // namespace bf
