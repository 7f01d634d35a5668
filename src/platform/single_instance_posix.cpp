#include "platform/single_instance.h"

#include "platform/activation_token.h"
#include "platform/instance_request.h"
#include "platform/single_instance_posix.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tintorello::platform {
namespace {

Q_LOGGING_CATEGORY(lcSingleInstance, "tintorello.instance")

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 2000;
// How long a later copy keeps asking a running copy that does not answer.
constexpr auto kHandOverTime = std::chrono::seconds(10);
constexpr auto kHandOverPause = std::chrono::milliseconds(50);
constexpr int kTurnTimeoutMs = 5000;
constexpr auto kTurnPoll = std::chrono::milliseconds(10);
constexpr int kBacklog = 8;
// No more than this many requests are open at a time, so no local process
// can hold the window's descriptors: a new one pushes out the oldest, which
// has stayed silent all that time.
constexpr qsizetype kMostRequestsAtOnce = 8;
// Connections accepted in one turn of the event loop: a flood of them is
// taken a few at a time, with the window's own events in between.
constexpr int kMostAcceptsPerTurn = 16;
// When even accepting fails (the process is out of descriptors), listening
// pauses this long instead of waking the window again at once.
constexpr int kAcceptPauseMs = 200;

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::optional<struct stat> linkStatus(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// A path that does not fit a socket address gives none.
std::optional<sockaddr_un> socketAddress(const QString &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, native.constData(), native.size());
    return address;
}

const sockaddr *asGeneric(const sockaddr_un &address)
{
    return reinterpret_cast<const sockaddr *>(&address);
}

void setTimeout(int fd, int option, int milliseconds)
{
    const timeval limit = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
}

enum class Answer {
    Served, // the running copy came to the front or is picking
    Busy,   // a copy holds the socket but gave no answer (too busy, or crowded out)
    Nobody, // a refused connection: a dead copy's socket
};

Answer askRunningCopy(const sockaddr_un &address, SingleInstance::Ask ask)
{
    const bool pick = ask == SingleInstance::Ask::Pick;
    // The launcher's token goes along, so that the running copy may take the focus.
    const std::string request = instanceRequestLine({pick, launcherActivationToken()});
    const std::string_view expected = pick ? kPickingAnswer : kRaisedAnswer;
    const UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection.valid())
        return Answer::Nobody;
    setTimeout(connection.get(), SO_SNDTIMEO, kConnectTimeoutMs);
    setTimeout(connection.get(), SO_RCVTIMEO, kAnswerTimeoutMs);
    if (::connect(connection.get(), asGeneric(address), sizeof address) != 0)
        return errno == EAGAIN ? Answer::Busy : Answer::Nobody;
    ::send(connection.get(), request.data(), request.size(), MSG_NOSIGNAL);
    char answer[16];
    const ssize_t got = ::recv(connection.get(), answer, sizeof answer, 0);
    const bool served = got > 0 && std::string_view(answer, std::size_t(got)) == expected;
    return served ? Answer::Served : Answer::Busy;
}

// True when a running copy holds the socket. A copy that does not answer
// (other local processes may crowd its door) is asked again for a while; if
// it never answers, it still counts as running, and stderr says it was not
// served.
bool handOverToRunningCopy(const sockaddr_un &address, SingleInstance::Ask ask)
{
    const auto deadline = std::chrono::steady_clock::now() + kHandOverTime;
    Answer answer = askRunningCopy(address, ask);
    while (answer == Answer::Busy && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kHandOverPause);
        answer = askRunningCopy(address, ask);
    }
    if (answer == Answer::Busy)
        qCWarning(lcSingleInstance, "Another copy is running but did not answer; it was not served");
    return answer != Answer::Nobody;
}

} // namespace

QString meetingName(const QString &executablePath, uid_t uid)
{
    const QString path = QFileInfo(executablePath).absoluteFilePath().toLower();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("tintorello-%1-%2").arg(uid).arg(QString::fromLatin1(digest));
}

QString privateFolderProblem(const QString &path, uid_t uid)
{
    const std::optional<struct stat> status = linkStatus(path);
    if (!status)
        return QStringLiteral("cannot examine %1: %2").arg(path, errnoText());
    if (!S_ISDIR(status->st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (status->st_uid != uid)
        return QStringLiteral("%1 belongs to another user").arg(path);
    const unsigned mode = status->st_mode & 0777;
    if (mode != 0700)
        return QStringLiteral("%1 has mode %2, not 0700").arg(path).arg(mode, 4, 8, QLatin1Char('0'));
    return {};
}

namespace {

// The folder at path, created with mode 0700 when missing, if it is uid's
// private folder.
PrivateFolder ownPrivateFolder(const QString &path, uid_t uid)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return {{}, QStringLiteral("cannot create %1: %2").arg(path, errnoText())};
    if (QString problem = privateFolderProblem(path, uid); !problem.isEmpty())
        return {{}, problem};
    return {path, {}};
}

} // namespace

PrivateFolder privateRuntimeFolder(const QString &xdgRuntimeDir, const QString &tempRoot, const QString &cacheRoot,
                                   uid_t uid)
{
    if (QDir::isAbsolutePath(xdgRuntimeDir) && privateFolderProblem(xdgRuntimeDir, uid).isEmpty())
        return {xdgRuntimeDir, {}};
    const PrivateFolder inTemp =
        ownPrivateFolder(QDir(tempRoot).filePath(QStringLiteral("tintorello-%1").arg(uid)), uid);
    if (!inTemp.path.isEmpty() || !QDir::isAbsolutePath(cacheRoot))
        return inTemp;
    QDir().mkpath(cacheRoot);
    const PrivateFolder inCache = ownPrivateFolder(QDir(cacheRoot).filePath(QStringLiteral("tintorello-runtime")), uid);
    if (!inCache.path.isEmpty())
        return inCache;
    return {{}, inTemp.problem + QStringLiteral("; ") + inCache.problem};
}

SocketPlace socketPlaceAt(const QString &path, uid_t uid)
{
    const std::optional<struct stat> status = linkStatus(path);
    if (!status)
        return errno == ENOENT ? SocketPlace::Free : SocketPlace::InTheWay;
    return S_ISSOCK(status->st_mode) && status->st_uid == uid ? SocketPlace::OwnSocket : SocketPlace::InTheWay;
}

TurnLock::TurnLock(const QString &path, uid_t uid, int timeoutMs)
    : file(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600))
{
    struct stat status = {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != uid) {
        file = UniqueFd();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            current = State::TimedOut;
            return;
        }
        std::this_thread::sleep_for(kTurnPoll);
    }
    current = State::Held;
}

// The listening socket of the running copy, and the requests it serves.
class SingleInstance::Claim : public QObject {
public:
    explicit Claim(SingleInstance &instance) : owner(instance) {}
    ~Claim() override;

    QString listen(const QString &socketPath, const sockaddr_un &address);

private:
    void acceptRequests();
    void serve(UniqueFd accepted);
    void pauseListening();

    SingleInstance &owner;
    QString claimedPath;
    ino_t claimedInode = 0;
    QList<InstanceRequest *> open; // oldest first
    UniqueFd listener;
    std::unique_ptr<QSocketNotifier> listening; // declared after its descriptor: goes first
};

SingleInstance::SingleInstance(const QString &executablePath, QObject *parent)
    : QObject(parent), executable(executablePath)
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim::~Claim()
{
    listening.reset();
    // Only our own socket: a later copy may have replaced it after a hang.
    const std::optional<struct stat> status = claimedPath.isEmpty() ? std::nullopt : linkStatus(claimedPath);
    if (status && status->st_ino == claimedInode)
        ::unlink(QFile::encodeName(claimedPath).constData());
}

namespace {

// Says on stderr why this copy runs without the check for another copy.
bool runUnguarded(const QString &problem)
{
    qCWarning(lcSingleInstance, "Running without the check for another copy: %s", qUtf8Printable(problem));
    return true;
}

// Where the copies of the executable meet, or why they cannot.
struct MeetingPlace {
    QString socketPath;
    std::optional<sockaddr_un> address;
    QString problem;
};

MeetingPlace meetingPlace(const QString &executable, uid_t uid)
{
    const QString name = meetingName(executable, uid);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    PrivateFolder folder = privateRuntimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), cache, uid);
    // A runtime folder too deep for a socket address is as good as none.
    if (!folder.path.isEmpty() && !socketAddress(QDir(folder.path).filePath(name)))
        folder = privateRuntimeFolder(QString(), QDir::tempPath(), cache, uid);
    if (folder.path.isEmpty())
        return {{}, std::nullopt, folder.problem};
    const QString socketPath = QDir(folder.path).filePath(name);
    const std::optional<sockaddr_un> address = socketAddress(socketPath);
    if (!address)
        return {socketPath, std::nullopt, QStringLiteral("%1 is too long for a socket").arg(socketPath)};
    return {socketPath, address, {}};
}

} // namespace

bool SingleInstance::anotherRunning() const
{
    const uid_t uid = ::getuid();
    const MeetingPlace place = meetingPlace(executable, uid);
    if (!place.address || socketPlaceAt(place.socketPath, uid) != SocketPlace::OwnSocket)
        return false;
    const UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return connection.valid() && ::connect(connection.get(), asGeneric(*place.address), sizeof *place.address) == 0;
}

bool SingleInstance::claimOrAsk(Ask ask)
{
    const uid_t uid = ::getuid();
    const MeetingPlace place = meetingPlace(executable, uid);
    if (!place.address)
        return runUnguarded(place.problem);
    const QString &socketPath = place.socketPath;
    const sockaddr_un &address = *place.address;

    const TurnLock turn(socketPath + QStringLiteral(".lock"), uid, kTurnTimeoutMs);
    if (turn.state() == TurnLock::State::TimedOut)
        qCWarning(lcSingleInstance, "Another copy kept its turn for %d ms; going ahead", kTurnTimeoutMs);
    switch (socketPlaceAt(socketPath, uid)) {
    case SocketPlace::InTheWay:
        return runUnguarded(QStringLiteral("%1 is in the way: it is not this user's socket").arg(socketPath));
    case SocketPlace::OwnSocket:
        if (handOverToRunningCopy(address, ask))
            return false;
        ::unlink(QFile::encodeName(socketPath).constData()); // left by a copy that was killed
        break;
    case SocketPlace::Free:
        break;
    }
    auto listening = std::make_unique<Claim>(*this);
    if (const QString problem = listening->listen(socketPath, address); !problem.isEmpty())
        return runUnguarded(problem);
    claim = std::move(listening);
    return true;
}

QString SingleInstance::Claim::listen(const QString &socketPath, const sockaddr_un &address)
{
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid() || ::bind(socket.get(), asGeneric(address), sizeof address) != 0 ||
        ::listen(socket.get(), kBacklog) != 0)
        return QStringLiteral("cannot listen on %1: %2").arg(socketPath, errnoText());
    claimedPath = socketPath;
    if (const std::optional<struct stat> status = linkStatus(socketPath))
        claimedInode = status->st_ino;
    listener = std::move(socket);
    listening = std::make_unique<QSocketNotifier>(listener.get(), QSocketNotifier::Read);
    connect(listening.get(), &QSocketNotifier::activated, this, &Claim::acceptRequests);
    return {};
}

void SingleInstance::Claim::acceptRequests()
{
    for (int k = 0; k < kMostAcceptsPerTurn; ++k) {
        UniqueFd accepted(::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!accepted.valid()) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pauseListening();
            return;
        }
        serve(std::move(accepted));
    }
}

void SingleInstance::Claim::serve(UniqueFd accepted)
{
    auto *request = new InstanceRequest(std::move(accepted), this);
    connect(request, &InstanceRequest::raiseRequested, &owner, &SingleInstance::raiseRequested);
    connect(request, &InstanceRequest::pickRequested, &owner, &SingleInstance::pickRequested);
    connect(request, &QObject::destroyed, this, [this, request] { open.removeOne(request); });
    request->read();
    open.append(request);
    if (open.size() > kMostRequestsAtOnce) {
        InstanceRequest *oldest = open.takeFirst();
        oldest->read(); // a last look: a line that has arrived by now is answered
        delete oldest;
    }
}

void SingleInstance::Claim::pauseListening()
{
    listening->setEnabled(false);
    QTimer::singleShot(kAcceptPauseMs, this, [this] { listening->setEnabled(true); });
}

} // namespace tintorello::platform
