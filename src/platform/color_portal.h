#pragma once
// The desktop's own colour picker (org.freedesktop.portal.Screenshot,
// PickColor) over D-Bus, for sessions where the program cannot read the
// screen itself (Wayland).

#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace tintorello::platform {

// True when a desktop portal runs on (or can be started by) the session bus.
bool colorPortalAvailable();

// The colour of the portal's answer, whose channels run from 0 to 1 (any
// other number is held to the nearest end); none when one is not a number
// or infinite.
std::optional<QColor> portalColor(double red, double green, double blue);

// A reason the bus gives, for a message: whole when short, else cut after
// its last whole word within the limit, with "…". One run of text without
// a break (a long word, CJK without word breaks) is cut between characters.
QString shortReason(const QString &reason, qsizetype limit = 200);

class ColorPortal : public QObject {
    Q_OBJECT
public:
    // busAddress: a private bus instead of the session bus (tests).
    explicit ColorPortal(QObject *parent, const QString &busAddress = {});
    ~ColorPortal() override;

    // Asks the desktop to let the user pick; answers with one signal.
    // parentWindow is the portal's window identifier ("x11:<hex>" or empty).
    // One pick at a time: while one waits for its answer, this does nothing.
    void pickColor(const QString &parentWindow);
    // Whether a pick waits for the desktop's answer.
    bool waiting() const { return pickUnderWay; }

signals:
    void picked(const QColor &color);
    void cancelled();
    void failed(const QString &reason);

private slots:
    void onResponse(uint response, const QVariantMap &results);

private:
    void listenTo(const QString &request);
    void finishPick();
    void endWithFailure(const QString &reason);

    struct Bus;
    std::unique_ptr<Bus> bus;
    QString pendingRequest;
    bool pickUnderWay = false;
    int requests = 0;
};

} // namespace tintorello::platform
