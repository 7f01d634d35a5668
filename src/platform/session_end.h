#pragma once
// Requests from outside to end the program: SIGTERM, SIGINT or SIGHUP, or the end of the
// desktop session. Either arrives as one signal in the event loop, where the
// program can end as its own Exit command would, settings saved.

#include <QObject>

class QSocketNotifier;

namespace tintorello::platform {

// One per process: it owns the handlers of those signals while it lives.
class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(QObject *parent = nullptr);
    ~EndRequests() override;

signals:
    void endRequested();

private:
    void drainSignalPipe();

    QSocketNotifier *notifier = nullptr;
};

} // namespace tintorello::platform
