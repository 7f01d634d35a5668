#pragma once
// The running copy's side of one request from a later copy: it reads the
// request line without holding up the window, answers and goes away. A
// later copy sends kRaiseRequest and waits for kRaisedAnswer, or sends
// kPickRequest and waits for kPickingAnswer.

#include "platform/unique_fd.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <string_view>

namespace tintorello::platform {

inline constexpr std::string_view kRaiseRequest = "raise\n";
inline constexpr std::string_view kRaisedAnswer = "raised\n";
inline constexpr std::string_view kPickRequest = "pick\n";
inline constexpr std::string_view kPickingAnswer = "picking\n";

class InstanceRequest : public QObject {
    Q_OBJECT

public:
    // Takes a connected, non-blocking socket. The request deletes itself
    // once answered, refused, closed by the peer or silent for too long.
    InstanceRequest(UniqueFd accepted, QObject *parent);

    // Reads what has arrived; called on its own whenever more arrives. A
    // later copy sends its line as it connects, so reading at once answers
    // it before anything else can come between.
    void read();

signals:
    void raiseRequested();
    void pickRequested();

private:
    void answer(std::string_view line);
    void finish();

    UniqueFd connection;
    QSocketNotifier readable; // declared after its descriptor: goes first
    // Its own timer, not a single shot: that would stay registered for the
    // whole deadline after the request went, and a stream of connections
    // would pile up timers that every later timer operation walks through.
    QTimer deadline;
    QByteArray text;
};

} // namespace tintorello::platform
