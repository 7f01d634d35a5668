#include "platform/color_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tintorello::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");
// A pick ends with success, cancelled by the user, or "ended in some other
// way", which is what the wlroots portal answers when the user presses Esc.
constexpr uint kSuccess = 0, kCancelled = 1, kEndedOtherwise = 2;

// The portal answers with red, green and blue from 0 to 1.
std::optional<QColor> pickedColor(const QVariant &value)
{
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double r = 0, g = 0, b = 0;
    argument.beginStructure();
    argument >> r >> g >> b;
    argument.endStructure();
    return portalColor(r, g, b);
}

// What the user is told when the desktop's colour service gives no colour.
// The technical name stays in brackets, for whoever looks into the desktop's setup.
QString failure(const QString &what)
{
    return QStringLiteral("%1颜色保持不变。\n（桌面服务 org.freedesktop.portal.Screenshot）").arg(what);
}

} // namespace

// The portal leaving the bus while the user picks ends the pick: no answer
// will come.
struct ColorPortal::Bus {
    explicit Bus(const QDBusConnection &bus)
        : connection(bus), portalLeaving(kService, bus, QDBusServiceWatcher::WatchForUnregistration)
    {
    }
    QDBusConnection connection;
    QDBusServiceWatcher portalLeaving;
};

QString shortReason(const QString &reason, qsizetype limit)
{
    if (reason.size() <= limit)
        return reason;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, reason);
    words.setPosition(limit);
    qsizetype cut = words.isAtBoundary() ? limit : words.toPreviousBoundary();
    while (cut > 0 && !words.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem))
        cut = words.toPreviousBoundary();
    if (cut <= 0) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, reason);
        characters.setPosition(limit);
        cut = characters.isAtBoundary() ? limit : characters.toPreviousBoundary();
    }
    return reason.left(cut) + QStringLiteral("…");
}

std::optional<QColor> portalColor(double red, double green, double blue)
{
    if (!std::isfinite(red) || !std::isfinite(green) || !std::isfinite(blue))
        return std::nullopt;
    // Held to 0 ... 1 before scaling: a huge number must not overflow the int.
    const auto byte = [](double c) { return qRound(std::clamp(c, 0.0, 1.0) * 255); };
    return QColor(byte(red), byte(green), byte(blue));
}

bool colorPortalAvailable()
{
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    if (bus->isServiceRegistered(kService))
        return true;
    const QDBusReply<QStringList> activatable = bus->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

ColorPortal::ColorPortal(QObject *parent, const QString &busAddress)
    : QObject(parent),
      bus(std::make_unique<Bus>(busAddress.isEmpty()
                                    ? QDBusConnection::sessionBus()
                                    : QDBusConnection::connectToBus(busAddress, QStringLiteral("portal"))))
{
    connect(&bus->portalLeaving, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (pickUnderWay)
            endWithFailure(QStringLiteral("桌面的取色服务在取色时退出了。"));
    });
}

ColorPortal::~ColorPortal() = default;

// The answer comes as a signal on a request object whose path follows from
// our bus name and a token; listening starts before the call, so an answer
// that comes at once is not missed.
void ColorPortal::pickColor(const QString &parentWindow)
{
    if (pickUnderWay)
        return;
    if (!bus->connection.isConnected()) {
        emit failed(failure(QStringLiteral("没有连上桌面的会话总线，无法使用桌面的取色服务。")));
        return;
    }
    pickUnderWay = true;
    const QString token = QStringLiteral("tintorello%1").arg(++requests);
    const QString sender = bus->connection.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    listenTo(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto *watcher = new QDBusPendingCallWatcher(bus->connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (!pickUnderWay)
            return; // ended already: the portal left the bus
        if (reply.isError()) {
            endWithFailure(QStringLiteral("桌面的取色服务无法使用（%1）。").arg(shortReason(reply.error().message())));
        } else if (reply.value().path() != pendingRequest) {
            listenTo(reply.value().path()); // a portal older than the token rule
        }
    });
}

void ColorPortal::listenTo(const QString &request)
{
    if (!pendingRequest.isEmpty())
        bus->connection.disconnect(kService, pendingRequest, kRequest, kResponse, this,
                                   SLOT(onResponse(uint, QVariantMap)));
    pendingRequest = request;
    if (!request.isEmpty())
        bus->connection.connect(kService, request, kRequest, kResponse, this, SLOT(onResponse(uint, QVariantMap)));
}

void ColorPortal::finishPick()
{
    listenTo({});
    pickUnderWay = false;
}

void ColorPortal::endWithFailure(const QString &reason)
{
    finishPick();
    emit failed(failure(reason));
}

void ColorPortal::onResponse(uint response, const QVariantMap &results)
{
    if (response == kCancelled || response == kEndedOtherwise) {
        finishPick();
        emit cancelled();
    } else if (const std::optional<QColor> color =
                   response == kSuccess ? pickedColor(results.value(QStringLiteral("color"))) : std::nullopt) {
        finishPick();
        emit picked(*color);
    } else {
        endWithFailure(response == kSuccess ? QStringLiteral("桌面的取色服务结束了取色，却没有给出颜色。")
                                            : QStringLiteral("桌面的取色服务出错，或取色被桌面中止了。"));
    }
}

} // namespace tintorello::platform
