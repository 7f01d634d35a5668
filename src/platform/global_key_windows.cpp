// The key on Windows: Win+Shift+C registered as the thread's hot key. Its
// WM_HOTKEY comes with no window, and Qt hands such messages to the native
// filters too.

#include "platform/global_key.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace tintorello::platform {
namespace {

constexpr int kHotKeyId = 0x7C01;

} // namespace

class GlobalKey::Hold final : public QAbstractNativeEventFilter {
public:
    explicit Hold(GlobalKey &key) : owner(key) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Hold() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        UnregisterHotKey(nullptr, kHotKeyId);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (eventType != "windows_generic_MSG" || msg->message != WM_HOTKEY || msg->wParam != kHotKeyId)
            return false;
        emit owner.pressed();
        return true;
    }

private:
    GlobalKey &owner;
};

GlobalKey::GlobalKey(QObject *parent) : QObject(parent) {}

GlobalKey::~GlobalKey() = default;

QString GlobalKey::keyName()
{
    return QStringLiteral("Win+Shift+C");
}

bool GlobalKey::supported()
{
    return true;
}

bool GlobalKey::registerKey()
{
    if (held)
        return true;
    if (!RegisterHotKey(nullptr, kHotKeyId, MOD_WIN | MOD_SHIFT | MOD_NOREPEAT, 'C'))
        return false;
    held = std::make_unique<Hold>(*this);
    return true;
}

void GlobalKey::unregisterKey()
{
    held.reset();
}

} // namespace tintorello::platform
