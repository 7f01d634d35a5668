// How copies meet on Windows: a named mutex in the session's own namespace
// ("Local\"), named after the executable's path (compared without regard to
// case) and the user, says whether a copy runs; a later copy asks it to come
// to the front (or to pick: the message's wParam is 1) with a message
// registered under the same name, sent to the session's top-level windows. Both stay within the user's session.

#include "platform/single_instance.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLoggingCategory>

#include <windows.h>

namespace tintorello::platform {
namespace {

Q_LOGGING_CATEGORY(lcSingleInstance, "tintorello.instance")

constexpr WPARAM kPickParameter = 1;

QString meetingName(const QString &executablePath)
{
    const QString path = QFileInfo(executablePath).absoluteFilePath().toLower();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("tintorello-%1-%2").arg(qEnvironmentVariable("USERNAME"), QString::fromLatin1(digest));
}

} // namespace

// The mutex that marks this copy as the running one, and the filter that
// hears a later copy's request.
class SingleInstance::Claim final : public QAbstractNativeEventFilter {
public:
    Claim(SingleInstance &instance, HANDLE held, UINT message) : owner(instance), mutex(held), raiseMessage(message)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Claim() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        CloseHandle(mutex);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *msg = static_cast<MSG *>(message);
        if (eventType != "windows_generic_MSG" || msg->message != raiseMessage)
            return false;
        if (msg->wParam == kPickParameter)
            emit owner.pickRequested();
        else
            emit owner.raiseRequested();
        return false;
    }

private:
    SingleInstance &owner;
    HANDLE mutex;
    UINT raiseMessage;
};

SingleInstance::SingleInstance(const QString &executablePath, QObject *parent)
    : QObject(parent), executable(executablePath)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::anotherRunning() const
{
    const QString mutexName = QStringLiteral("Local\\") + meetingName(executable);
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, reinterpret_cast<LPCWSTR>(mutexName.utf16()));
    if (!mutex)
        return false;
    CloseHandle(mutex);
    return true;
}

bool SingleInstance::claimOrAsk(Ask ask)
{
    const QString name = meetingName(executable);
    const UINT raiseMessage = RegisterWindowMessageW(reinterpret_cast<LPCWSTR>(name.utf16()));
    const QString mutexName = QStringLiteral("Local\\") + name;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(mutexName.utf16()));
    if (!mutex) {
        qCWarning(lcSingleInstance, "Running without the check for another copy: no mutex %s (error %lu)",
                  qUtf8Printable(mutexName), GetLastError());
        return true;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        // This start came from the user, so it may hand the right to take
        // the foreground (and the keys) on to the running copy.
        AllowSetForegroundWindow(ASFW_ANY);
        if (raiseMessage != 0)
            PostMessageW(HWND_BROADCAST, raiseMessage, ask == Ask::Pick ? kPickParameter : 0, 0);
        return false;
    }
    claim = std::make_unique<Claim>(*this, mutex, raiseMessage);
    return true;
}

} // namespace tintorello::platform
