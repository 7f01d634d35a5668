// The single-instance guard's decisions: the meeting name, which folder may
// hold the meeting point, what found there may be used, and taking turns.
// Everything of "another user" is either given to a real other user (when
// the tests run as root) or checked against a user id that is not ours.

#include "platform/instance_request.h"
#include "platform/single_instance.h"
#include "platform/single_instance_posix.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tintorello::platform {
namespace {

// kSomeoneElse need not be a real account: it only has to differ from our own id, so checks made
// "as" that user see our files as belonging to someone else.
const uid_t kMe = ::getuid();
const uid_t kSomeoneElse = kMe + 1;
constexpr uid_t kNobody = 65534;
constexpr int kLongWaitMs = 30'000; // far longer than any check may take

// POSIX calls take paths in the local 8-bit file name encoding, not as QString.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// lstat, not stat: a symbolic link reports its own mode, so a link to a folder is not mistaken for
// the folder. On failure the zeroed status gives a mode of 0.
mode_t modeOf(const QString &path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(native(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

TEST(MeetingName, SameForPathsDifferingInCaseOnly)
{
    EXPECT_EQ(meetingName("/opt/Tintorello/bin/tintorello", kMe), meetingName("/OPT/tintorello/BIN/Tintorello", kMe));
}

TEST(MeetingName, DiffersByExecutableAndUser)
{
    const QString name = meetingName("/opt/tintorello/bin/tintorello", kMe);
    EXPECT_NE(name, meetingName("/opt/other/bin/tintorello", kMe));
    EXPECT_NE(name, meetingName("/opt/tintorello/bin/tintorello", kSomeoneElse));
    // The name must be usable as a single path component.
    EXPECT_FALSE(name.contains('/')) << name.toStdString();
}

TEST(MeetingName, RelativePathIsTheSameExecutableAsItsFullPath)
{
    // A relative path is resolved against the current directory before the name is made.
    EXPECT_EQ(meetingName("bin/tintorello", kMe), meetingName(QDir::current().filePath("bin/tintorello"), kMe));
}

// A scratch folder with helpers that make the things a folder may hold.
class Scratch : public ::testing::Test {
protected:
    QString path(const QString &name) const { return root.filePath(name); }

    QString folder(const QString &name, mode_t mode) const
    {
        const QString made = path(name);
        // mkdir's mode is reduced by the umask, so the wanted mode is set afterwards by chmod.
        EXPECT_EQ(::mkdir(native(made).constData(), 0700), 0);
        EXPECT_EQ(::chmod(native(made).constData(), mode), 0); // whatever the umask
        return made;
    }

    QString file(const QString &name) const
    {
        QFile made(path(name));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        return made.fileName();
    }

    QString link(const QString &name, const QString &target) const
    {
        // On Unix QFile::link makes a symbolic link at the new name pointing to the target.
        EXPECT_TRUE(QFile::link(target, path(name)));
        return path(name);
    }

    QString fifo(const QString &name) const
    {
        EXPECT_EQ(::mkfifo(native(path(name)).constData(), 0600), 0);
        return path(name);
    }

    // A listening socket, closed with the fixture.
    QString socket(const QString &name)
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray where = native(path(name));
        // sun_path must also hold the terminating zero, which the zeroed address supplies after
        // the copy; a longer temporary path would not fit.
        EXPECT_LT(where.size(), qsizetype(sizeof address.sun_path));
        std::copy(where.begin(), where.end(), address.sun_path);
        sockets.emplace_back(::socket(AF_UNIX, SOCK_STREAM, 0));
        EXPECT_EQ(::bind(sockets.back().get(), reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(sockets.back().get(), 1), 0);
        return path(name);
    }

    // Every helper makes its item under root, so all of them go when the fixture's temporary
    // folder is removed.
    QTemporaryDir root;
    std::vector<UniqueFd> sockets;
};

bool runningAsRoot()
{
    return kMe == 0;
}

void giveToNobody(const QString &path)
{
    // lchown changes the owner of a link itself rather than its target. ASSERT here ends only this
    // helper, not the calling test.
    ASSERT_EQ(::lchown(native(path).constData(), kNobody, kNobody), 0);
}

using PrivateRuntimeFolder = Scratch;

// For uid 1000 and root /tmp/x this gives /tmp/x/tintorello-1000.
QString fallbackIn(const QDir &root, uid_t uid)
{
    return root.filePath(QStringLiteral("tintorello-%1").arg(uid));
}

TEST_F(PrivateRuntimeFolder, UsesTheUsersOwnRuntimeFolder)
{
    const QString runtime = folder("runtime", 0700);
    // The temporary root given does not exist, which does not matter while the runtime folder is
    // acceptable.
    const PrivateFolder chosen = privateRuntimeFolder(runtime, path("tmp"), QString(), kMe);
    EXPECT_EQ(chosen.path, runtime);
    EXPECT_TRUE(chosen.problem.isEmpty());
}

TEST_F(PrivateRuntimeFolder, UnsafeRuntimeFolderFallsBackToAPrivateFolderOfTheUsersOwn)
{
    const QString privateOne = folder("private", 0700);
    const struct {
        const char *what;
        QString runtime;
    } cases[] = {
        {"unset", QString()},
        {"relative", QStringLiteral("run/user")},
        {"missing", path("missing")},
        {"open to everyone", folder("open", 0755)},
        {"open to the group", folder("group", 0770)},
        {"enterable by others", folder("enterable", 0711)},
        {"a link to a private folder", link("link", privateOne)},
        {"a file", file("file")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs with the same temporary root, so the first case makes the fallback and
        // the later ones must accept the one already there.
        const PrivateFolder chosen = privateRuntimeFolder(c.runtime, root.path(), QString(), kMe);
        EXPECT_EQ(chosen.path, fallbackIn(root.path(), kMe));
        // S_IFDIR | 0700 means a real folder, not a link, with no permissions for group or others.
        EXPECT_EQ(modeOf(chosen.path), S_IFDIR | 0700);
        EXPECT_TRUE(privateFolderProblem(chosen.path, kMe).isEmpty());
    }
}

TEST_F(PrivateRuntimeFolder, RuntimeFolderOfAnotherUserIsNotUsed)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "giving a folder to another user needs root";
    const QString runtime = folder("runtime", 0700);
    giveToNobody(runtime);
    EXPECT_EQ(privateRuntimeFolder(runtime, root.path(), QString(), kMe).path, fallbackIn(root.path(), kMe));
}

TEST_F(PrivateRuntimeFolder, FallbackMadeFirstBySomeoneElseIsRefusedAndLeftAlone)
{
    // Every case first occupies the fallback's name with something unacceptable; with no cache
    // folder given there is no second choice, so nothing may be chosen.
    const QString fallback = fallbackIn(root.path(), kMe);
    const struct {
        const char *what;
        std::function<void()> make;
        uid_t user;
    } cases[] = {
        {"another user's folder", [&] { folder(QFileInfo(fallbackIn(root.path(), kSomeoneElse)).fileName(), 0700); },
         kSomeoneElse},
        {"open to everyone", [&] { folder(QFileInfo(fallback).fileName(), 0777); }, kMe},
        {"a link to a private folder", [&] { link(QFileInfo(fallback).fileName(), folder("elsewhere", 0700)); }, kMe},
        {"a file", [&] { file(QFileInfo(fallback).fileName()); }, kMe},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString expected = fallbackIn(root.path(), c.user);
        c.make();
        // Taking the mode before and after shows the call neither repaired nor changed what it
        // refused.
        const mode_t before = modeOf(expected);
        const PrivateFolder chosen = privateRuntimeFolder(QString(), root.path(), QString(), c.user);
        EXPECT_TRUE(chosen.path.isEmpty()) << chosen.path.toStdString();
        EXPECT_TRUE(chosen.problem.contains(expected)) << chosen.problem.toStdString();
        EXPECT_EQ(modeOf(expected), before);
        // Whichever kind was made is cleared, so the next case can make its own under the same
        // name.
        QDir(expected).removeRecursively();
        QFile::remove(expected);
    }
}

// Where the temporary folder's place was taken, the user's own cache folder
// (made when missing) holds the private folder instead; only when that is
// taken too is there none, and the problem names both.
TEST_F(PrivateRuntimeFolder, ATakenFallbackGivesWayToOneInTheUsersCache)
{
    // A folder open to everyone takes the fallback's place, and the cache folder does not exist
    // yet, so it must be made with its parents.
    folder(QFileInfo(fallbackIn(root.path(), kMe)).fileName(), 0777);
    const QString cache = path("home/.cache");
    const PrivateFolder chosen = privateRuntimeFolder(QString(), root.path(), cache, kMe);
    EXPECT_EQ(chosen.path, cache + "/tintorello-runtime");
    EXPECT_EQ(modeOf(chosen.path), S_IFDIR | 0700);

    // Adding read and enter permission for others makes the cache folder unsafe as well, so the
    // second call has nowhere left to choose.
    ASSERT_TRUE(QFile::setPermissions(chosen.path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
    const PrivateFolder none = privateRuntimeFolder(QString(), root.path(), cache, kMe);
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_TRUE(none.problem.contains(fallbackIn(root.path(), kMe)) && none.problem.contains(chosen.path))
        << none.problem.toStdString();
}

TEST_F(PrivateRuntimeFolder, NoFolderWhereNoneCanBeMade)
{
    // The temporary root does not exist, so the fallback cannot be made, and with no cache folder
    // given the problem names the fallback that failed.
    const PrivateFolder chosen = privateRuntimeFolder(QString(), path("missing"), QString(), kMe);
    EXPECT_TRUE(chosen.path.isEmpty());
    EXPECT_TRUE(chosen.problem.startsWith("cannot create " + fallbackIn(path("missing"), kMe)))
        << chosen.problem.toStdString();
}

using SocketPlaceTest = Scratch;

TEST_F(SocketPlaceTest, OnlyTheUsersOwnSocketMayBeUsed)
{
    const QString own = socket("own");
    const struct {
        const char *what;
        QString place;
        uid_t user;
        SocketPlace expected;
    } cases[] = {
        {"nothing", path("nothing"), kMe, SocketPlace::Free},
        {"own socket", own, kMe, SocketPlace::OwnSocket},
        {"another user's socket", own, kSomeoneElse, SocketPlace::InTheWay},
        {"a link to the own socket", link("link", own), kMe, SocketPlace::InTheWay},
        {"a file", file("file"), kMe, SocketPlace::InTheWay},
        {"a folder", folder("folder", 0700), kMe, SocketPlace::InTheWay},
        {"a pipe", fifo("fifo"), kMe, SocketPlace::InTheWay},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Only a socket owned by the asking user counts as its own; the same socket asked about as
        // another user, or reached through a link, is in the way.
        EXPECT_EQ(socketPlaceAt(c.place, c.user), c.expected);
    }
}

using TurnLockTest = Scratch;

TEST_F(TurnLockTest, CopiesTakeTurns)
{
    const QString lock = path("lock");
    {
        // The third argument is the wait in milliseconds; with 0 a lock already held is reported
        // at once as TimedOut.
        const TurnLock first(lock, kMe, 0);
        EXPECT_EQ(first.state(), TurnLock::State::Held);
        EXPECT_EQ(modeOf(lock), S_IFREG | 0600);
        // A second lock in the same process is refused while the first is held, so copies of the
        // program are kept apart just as these are.
        EXPECT_EQ(TurnLock(lock, kMe, 0).state(), TurnLock::State::TimedOut);
    }
    // Leaving the scope released the first lock, so the place can be taken again.
    EXPECT_EQ(TurnLock(lock, kMe, 0).state(), TurnLock::State::Held);
}

TEST_F(TurnLockTest, LockFileNotTheUsersOwnNeverHoldsUpAStart)
{
    const QString lock = path("lock");
    const TurnLock holder(lock, kMe, 0);
    ASSERT_EQ(holder.state(), TurnLock::State::Held);
    const struct {
        const char *what;
        QString place;
        uid_t user;
    } cases[] = {
        {"another user's lock file, held", lock, kSomeoneElse},
        {"a link to a held lock file", link("link", lock), kMe},
        {"a pipe", fifo("fifo"), kMe},
        {"a folder", folder("folder", 0700), kMe},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // With a wait of 30 seconds, Skipped shows the lock was not waited for at all; waiting on
        // any of these would end as TimedOut instead.
        EXPECT_EQ(TurnLock(c.place, c.user, kLongWaitMs).state(), TurnLock::State::Skipped);
    }
}

// A later copy passes its launcher's activation token on, and the running
// copy takes exactly what was sent; anything else on the line is no request.
TEST(InstanceRequestLine, CarriesTheLaunchersTokenAndNothingElse)
{
    // A token of 200 characters is the longest passed on; 201 is sent as a bare request.
    const std::string longest(200, 'x');
    const struct {
        InstanceAsk ask;
        std::string line;
    } sent[] = {
        {{false, ""}, "raise\n"},
        {{true, ""}, "pick\n"},
        {{false, "sway-1-8"}, "raise sway-1-8\n"},
        {{true, "8f0c:b2_Z!~"}, "pick 8f0c:b2_Z!~\n"},
        {{false, longest}, "raise " + longest + "\n"},
        {{false, longest + "x"}, "raise\n"}, // too long to pass on
        {{false, "two words"}, "raise\n"},
        {{true, "line\nbreak"}, "pick\n"},
        {{false, "caf\xc3\xa9"}, "raise\n"},
    };
    for (const auto &c : sent) {
        SCOPED_TRACE(c.ask.token);
        EXPECT_EQ(instanceRequestLine(c.ask), c.line);
        const std::optional<InstanceAsk> read = parseInstanceRequest(c.line);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pick, c.ask.pick);
        // Where the line holds no space no token was sent, so the read token is empty; for example
        // "two words" goes out as "raise\n" and reads back with an empty token.
        EXPECT_EQ(read->token, c.line.find(' ') == std::string::npos ? "" : c.ask.token);
    }
    // Each is refused: no line end, an empty token, a doubled or trailing space, a tab, an unknown
    // or capitalised verb, two lines in one, and a control byte as the token.
    for (const std::string_view refused : {"raise", "raise \n", "raise  x\n", "raise x \n", "raise\tx\n", "raised\n",
                                           "pick x\nraise\n", "Raise x\n", "pick \x7f\n"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(parseInstanceRequest(refused));
    }
    // The reader refuses a 201-character token just as the writer does not send one.
    EXPECT_FALSE(parseInstanceRequest("raise " + longest + "x\n"));
}

// Two local processes flooding the running copy with requests must not keep
// its event loop serving them: between two turns of the loop, where the
// window's own events are handled, only a bounded number is served. A turn
// accepts at most 16 requests, each read once and perhaps pushing out an
// older one after a last read, and reads each of the 8 it holds open once.
TEST_F(Scratch, AFloodOfRequestsLeavesTheEventLoopTurning)
{
    // 16 accepted and read once, 16 older ones read once more as they are pushed out, and 8 held
    // open read once, as the comment above counts.
    constexpr int kMostServedBetweenTurns = 16 + 16 + 8;
    constexpr int kRequests = 5000;
    // The guard places its socket in the runtime folder, which must exist and be private to be
    // used.
    qputenv("XDG_RUNTIME_DIR", native(folder("runtime", 0700)));
    int argc = 1;
    char name[] = "test_single_instance";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SingleInstance guard(path("flooded-program"));
    // claimOrAsk returns true here: this process became the running copy and listens for requests.
    ASSERT_TRUE(guard.claimOrAsk());
    // QDir::System without QDir::Files lists sockets and other special entries but not regular
    // files, so the one entry is the guard's socket.
    const QStringList sockets = QDir(path("runtime")).entryList(QDir::System);
    ASSERT_EQ(sockets.size(), 1);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = native(path("runtime/" + sockets.first()));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);

    std::atomic<bool> flooding = true;
    // Each pass connects anew and sends one raise request; the descriptor closes at the end of the
    // pass, and a failed connect is simply tried again.
    const auto flood = [&] {
        while (flooding) {
            const UniqueFd client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            if (::connect(client.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
                ::send(client.get(), kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL);
        }
    };
    std::thread first(flood), second(flood);

    int served = 0, sinceTurn = 0, most = 0;
    QObject::connect(&guard, &SingleInstance::raiseRequested, [&] { ++served, ++sinceTurn; });
    QTimer turns; // a zero timer runs once in every turn of the loop
    // Runs once per turn of the loop: the most requests served since the previous turn is kept,
    // and after 5000 the flooders are told to stop and the loop ends.
    QObject::connect(&turns, &QTimer::timeout, [&] {
        most = std::max(most, sinceTurn);
        sinceTurn = 0;
        if (served >= kRequests) {
            flooding = false;
            QCoreApplication::quit();
        }
    });
    turns.start(0);
    QCoreApplication::exec();
    // A flooder may be waiting in connect() for a free place: serve until both stop.
    std::atomic<bool> stopped = false;
    // Joining on the main thread could block for good, since a flooder stuck in connect() needs
    // the guard to accept, which only event processing here does.
    std::thread joiner([&] {
        first.join();
        second.join();
        stopped = true;
    });
    while (!stopped)
        QCoreApplication::processEvents();
    joiner.join();
    // No turn of the loop served more than 40 requests.
    EXPECT_LE(most, kMostServedBetweenTurns);
}

} // namespace
} // namespace tintorello::platform
