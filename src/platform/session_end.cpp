#include "platform/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace tintorello::platform {
namespace {

// The handler may only do async-signal-safe things: it writes one byte into
// a pipe whose other end the event loop watches (the self-pipe).
int signalPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// Ctrl+C in the terminal and the terminal's closing end the program as a
// log-out does, settings saved; a signal that the starter set to be ignored
// (nohup) stays ignored.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
bool handled[std::size(kEndSignals)] = {};

void SetAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

void HandleEndSignals()
{
    for (std::size_t k = 0; k < std::size(kEndSignals); ++k) {
        struct sigaction current {};
        ::sigaction(kEndSignals[k], nullptr, &current);
        handled[k] = kEndSignals[k] == SIGTERM || current.sa_handler != SIG_IGN;
        if (handled[k])
            SetAction(kEndSignals[k], OnEndSignal);
    }
}

void RestoreEndSignals()
{
    for (std::size_t k = 0; k < std::size(kEndSignals); ++k) {
        if (handled[k])
            SetAction(kEndSignals[k], SIG_DFL);
    }
}

} // namespace

EndRequests::EndRequests(QObject *parent) : QObject(parent)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &EndRequests::drainSignalPipe);
        HandleEndSignals();
    }
#if QT_CONFIG(sessionmanager)
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { emit endRequested(); });
#endif
}

EndRequests::~EndRequests()
{
    if (!notifier)
        return;
    RestoreEndSignals();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void EndRequests::drainSignalPipe()
{
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    emit endRequested();
}

} // namespace tintorello::platform
