#pragma once
// The running copy's side of one request from a later copy: it reads the
// request line without holding up the window, answers and goes away. A
// later copy sends kRaiseRequest and waits for kRaisedAnswer.

#include "platform/unique_fd.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <string_view>

namespace tintorello::platform {

inline constexpr std::string_view kRaiseRequest = "raise\n";
inline constexpr std::string_view kRaisedAnswer = "raised\n";

class InstanceRequest : public QObject {
    Q_OBJECT

public:
    // Takes a connected, non-blocking socket. The request deletes itself
    // once answered, refused, closed by the peer or silent for too long.
    InstanceRequest(UniqueFd accepted, QObject *parent);

signals:
    void raiseRequested();

private:
    void read();
    void finish();

    UniqueFd connection;
    QSocketNotifier readable; // declared after its descriptor: goes first
    QByteArray text;
};

} // namespace tintorello::platform
