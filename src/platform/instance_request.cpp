#include "platform/instance_request.h"

#include <cerrno>
#include <sys/socket.h>

namespace tintorello::platform {
namespace {

constexpr qsizetype kLongestRequest = 64;
// A later copy sends its line at once; a connection that stays silent this
// long is dropped.
constexpr int kRequestDeadlineMs = 2000;

} // namespace

InstanceRequest::InstanceRequest(UniqueFd accepted, QObject *parent)
    : QObject(parent), connection(std::move(accepted)), readable(connection.get(), QSocketNotifier::Read)
{
    connect(&readable, &QSocketNotifier::activated, this, &InstanceRequest::read);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &InstanceRequest::finish);
    deadline.start(kRequestDeadlineMs);
}

void InstanceRequest::finish()
{
    readable.setEnabled(false);
    deadline.stop();
    deleteLater();
}

void InstanceRequest::answer(std::string_view line)
{
    ::send(connection.get(), line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Reads until a line end, the peer's close or kLongestRequest bytes, then
// answers only the requests it knows.
void InstanceRequest::read()
{
    char chunk[kLongestRequest];
    const ssize_t got = ::recv(connection.get(), chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0)
        text.append(chunk, got);
    if (got > 0 && !text.contains('\n') && text.size() < kLongestRequest)
        return;
    const std::string_view line(text.constData(), static_cast<std::size_t>(text.size()));
    if (line == kRaiseRequest) {
        answer(kRaisedAnswer);
        emit raiseRequested();
    } else if (line == kPickRequest) {
        answer(kPickingAnswer);
        emit pickRequested();
    }
    finish();
}

} // namespace tintorello::platform
