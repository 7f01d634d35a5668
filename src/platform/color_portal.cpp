#include "platform/color_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
constexpr uint kSuccess = 0, kCancelled = 1;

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

constexpr qsizetype kLongestDetail = 200; // of a reason the bus gives

// What the user is told when the desktop's colour service gives no colour.
// The technical name stays in brackets, for whoever looks into the desktop's setup.
QString failure(const QString &what)
{
    return QStringLiteral("%1颜色保持不变。\n（桌面服务 org.freedesktop.portal.Screenshot）").arg(what);
}

} // namespace

struct ColorPortal::Bus {
    QDBusConnection connection;
};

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
      bus(std::make_unique<Bus>(Bus{busAddress.isEmpty()
                                        ? QDBusConnection::sessionBus()
                                        : QDBusConnection::connectToBus(busAddress, QStringLiteral("portal"))}))
{
}

ColorPortal::~ColorPortal() = default;

// The answer comes as a signal on a request object whose path follows from
// our bus name and a token; listening starts before the call, so an answer
// that comes at once is not missed.
void ColorPortal::pickColor(const QString &parentWindow)
{
    if (!bus->connection.isConnected()) {
        emit failed(failure(QStringLiteral("没有连上桌面的会话总线，无法使用桌面的取色服务。")));
        return;
    }
    const QString token = QStringLiteral("tintorello%1").arg(++requests);
    const QString sender = bus->connection.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    listenTo(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto *watcher = new QDBusPendingCallWatcher(bus->connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            listenTo({});
            emit failed(failure(
                QStringLiteral("桌面的取色服务无法使用（%1）。").arg(reply.error().message().left(kLongestDetail))));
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

void ColorPortal::onResponse(uint response, const QVariantMap &results)
{
    listenTo({});
    if (response == kCancelled) {
        emit cancelled();
        return;
    }
    const std::optional<QColor> color =
        response == kSuccess ? pickedColor(results.value(QStringLiteral("color"))) : std::nullopt;
    if (color)
        emit picked(*color);
    else if (response == kSuccess)
        emit failed(failure(QStringLiteral("桌面的取色服务结束了取色，却没有给出颜色。")));
    else
        emit failed(failure(QStringLiteral("桌面的取色服务出错，或取色被桌面中止了。")));
}

} // namespace tintorello::platform
