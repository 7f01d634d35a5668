#pragma once
// How copies meet on POSIX systems: a Unix-domain socket in the user's
// private runtime folder, named after the executable's path (compared
// without regard to case). Nothing of another user's can end or hold up a
// start: at worst the program runs unguarded and says so on stderr.

#include "platform/unique_fd.h"

#include <QString>
#include <sys/types.h>

namespace tintorello::platform {

// The meeting name of a user's copies of one executable.
QString meetingName(const QString &executablePath, uid_t uid);

// Why path is not a folder of uid's that no one else may enter (a real
// folder, not a link, owned by uid, mode 0700); empty when it is one.
QString privateFolderProblem(const QString &path, uid_t uid);

// A private folder for the meeting point, or why there is none.
struct PrivateFolder {
    QString path;
    QString problem; // set when path is empty
};

// xdgRuntimeDir when it is private to uid, otherwise "tintorello-<uid>"
// under tempRoot, created with mode 0700 when missing. One that someone
// else made first is refused, never used or repaired: then the folder
// "tintorello-runtime" under cacheRoot (the user's own cache folder, which
// no one else can take first; none when empty) is used, made the same way.
PrivateFolder privateRuntimeFolder(const QString &xdgRuntimeDir, const QString &tempRoot, const QString &cacheRoot,
                                   uid_t uid);

// What occupies the socket's place: only uid's own socket (not a link to
// one) may be asked or replaced.
enum class SocketPlace { Free, OwnSocket, InTheWay };
SocketPlace socketPlaceAt(const QString &path, uid_t uid);

// Lets copies starting at the same moment take turns. The kernel drops the
// lock of a copy that dies, so it is never stale. A lock file that is not
// uid's own regular file is skipped: it must not hold up a start.
class TurnLock {
public:
    enum class State { Held, Skipped, TimedOut };
    TurnLock(const QString &path, uid_t uid, int timeoutMs);

    State state() const { return current; }

private:
    State current = State::Skipped;
    UniqueFd file;
};

} // namespace tintorello::platform
