// One editor per game project: while an editor has a project open it holds
// save/editor.lock, a small text file with the host's name and the editor's
// process number. A second editor finds it and asks; a lock whose process is
// gone (a crashed editor on this host) is taken over. The command-line
// exporter never looks at it.
#pragma once
#include <string>

#include "platform/messages.h"

namespace bf {

inline constexpr const char* kProjectLockPath = "save/editor.lock";

struct ProjectLock {
    bool held = false;      // this editor wrote the lock and removes it at the end
    bool readOnly = false;  // another editor has the project: saving is refused
};
ProjectLock& projectLock();
void resetProjectLock();

// Who holds a lock, as its file says.
struct LockOwner {
    std::string host;
    long pid = 0;
};

enum class LockTaken { Taken, HeldByOther, Failed };

// Takes the project's lock in the current folder: a missing lock is created,
// a lock of this process or of a process of this host that is gone is taken
// over. HeldByOther names its holder in `owner`; Failed when the lock cannot
// be written (a read-only project, say), which does not stop the editor.
LockTaken takeProjectLock(LockOwner& owner);
// Removes the lock when this editor holds it and the file still names it.
void releaseProjectLock();

// The texts of the start-up question and of a refused save.
inline constexpr const char* kLockTitle = N_("プロジェクト使用中");
inline constexpr const char* kLockedByOther = N_("このプロジェクトは他のエディタで開かれています。");
inline constexpr const char* kLockHost = N_("ホスト: ");
inline constexpr const char* kLockProcess = N_("プロセス: ");
inline constexpr const char* kAskReadOnly = N_("読み取り専用で開きますか？（いいえで終了します）");
inline constexpr const char* kReadOnlyNoSave = N_("読み取り専用で開いているため、セーブできません");

}  // namespace bf
