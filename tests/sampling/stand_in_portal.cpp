// A stand-in for the desktop portal's colour picker, for tests on a private
// session bus: it owns org.freedesktop.portal.Desktop and answers every
// PickColor with what its first argument says, after the milliseconds its
// second argument gives (50 unless given):
//   R,G,B   (0 ... 1 each) the user picked this colour
//   cancel  the user cancelled (response 1)
//   ended   the pick ended otherwise (response 2: the wlroots portal's Esc)
//   fail    the call fails at once, with a long reason
//   vanish  the portal leaves the bus without answering
// It prints each call's parent window on a line, and ends by itself after a
// minute so a test that died cannot leave it behind.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Longer than a message quotes: cut after its last whole word within 200 characters.
const QString kLongReason = QStringLiteral("The screenshot backend could not start its picker: ") +
                            QStringLiteral("every output is busy with another word ").repeated(5);

class Screenshot : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    Screenshot(QString answerToGive, int delayMs) : answer(std::move(answerToGive)), delay(delayMs) {}

public slots:
    QDBusObjectPath PickColor(const QString &parentWindow, const QVariantMap &options, const QDBusMessage &call)
    {
        std::printf("%s\n", qPrintable(parentWindow));
        std::fflush(stdout);
        const QString sender = call.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        if (answer == QLatin1String("fail")) {
            sendErrorReply(QDBusError::Failed, kLongReason);
            return {};
        }
        // The answer comes after the call returns, as the user takes a while.
        QTimer::singleShot(delay, this, [this, request] { respond(request); });
        return QDBusObjectPath(request);
    }

private:
    void respond(const QString &request)
    {
        QDBusMessage response =
            QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), "Response");
        if (answer == QLatin1String("vanish")) {
            QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
            return;
        }
        if (answer == QLatin1String("cancel")) {
            response << 1u << QVariantMap();
        } else if (answer == QLatin1String("ended")) {
            response << 2u << QVariantMap();
        } else {
            const QStringList parts = answer.split(QLatin1Char(','));
            QDBusArgument color;
            color.beginStructure();
            color << parts.value(0).toDouble() << parts.value(1).toDouble() << parts.value(2).toDouble();
            color.endStructure();
            response << 0u << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(color)}};
        }
        QDBusConnection::sessionBus().send(response);
    }

    QString answer;
    int delay;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s R,G,B|cancel|ended|fail|vanish [DELAY-MS]\n", argv[0]);
        return 2;
    }
    Screenshot screenshot(QString::fromLocal8Bit(argv[1]), argc == 3 ? std::atoi(argv[2]) : 50);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &screenshot,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot serve the portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QTimer::singleShot(60'000, &app, &QCoreApplication::quit);
    return app.exec();
}

#include "stand_in_portal.moc"
