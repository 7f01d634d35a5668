#pragma once
// The running copy's side of one request from a later copy: it reads the
// request line without holding up the window, answers and goes away. A
// later copy sends a raise request and waits for kRaisedAnswer, or a pick
// request and waits for kPickingAnswer. A request may carry the activation
// token the desktop gave the later copy's launcher ("raise TOKEN\n"): with
// it, a Wayland compositor lets the running copy take the focus.

#include "platform/unique_fd.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <optional>
#include <string>
#include <string_view>

namespace tintorello::platform {

inline constexpr std::string_view kRaiseRequest = "raise\n";
inline constexpr std::string_view kRaisedAnswer = "raised\n";
inline constexpr std::string_view kPickRequest = "pick\n";
inline constexpr std::string_view kPickingAnswer = "picking\n";

struct InstanceAsk {
    bool pick = false; // else raise
    std::string token; // the launcher's activation token; empty when none
};

// The line a later copy sends. A token that could not be read back (not 1 to
// 200 visible ASCII characters) is left out.
std::string instanceRequestLine(const InstanceAsk &ask);
// What a line asks; none for any line but exactly one request.
std::optional<InstanceAsk> parseInstanceRequest(std::string_view line);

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
