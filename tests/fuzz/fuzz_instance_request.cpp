// What a later copy (or any local process) sends to the running copy's
// meeting point, over a real socket pair and the real event loop: only the
// exact requests raise the window or start a pick, and every connection ends.

#include "fuzz_support.h"
#include "platform/instance_request.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <sys/socket.h>

using namespace tintorello;
using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int ends[2];
    require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) == 0, "a socket pair opens");
    const platform::UniqueFd peer(ends[0]);
    const std::size_t sent = std::min<std::size_t>(size, 4096); // well within the socket's buffer
    require(::send(peer.get(), data, sent, MSG_NOSIGNAL) == static_cast<ssize_t>(sent), "the request is sent");
    ::shutdown(peer.get(), SHUT_WR);

    bool raised = false, picking = false;
    QPointer request = new platform::InstanceRequest(platform::UniqueFd(ends[1]), nullptr);
    QObject::connect(request, &platform::InstanceRequest::raiseRequested, [&raised] { raised = true; });
    QObject::connect(request, &platform::InstanceRequest::pickRequested, [&picking] { picking = true; });
    while (request) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const std::string_view text = fuzz::asText(data, sent);
    require(raised == (text == platform::kRaiseRequest), "only the exact request raises the window");
    require(picking == (text == platform::kPickRequest), "only the exact request starts a pick");
    char answer[16] = {};
    const ssize_t got = ::recv(peer.get(), answer, sizeof answer, MSG_DONTWAIT);
    const std::string_view answered(answer, got > 0 ? static_cast<std::size_t>(got) : 0);
    const std::string_view expected = raised    ? platform::kRaisedAnswer
                                      : picking ? platform::kPickingAnswer
                                                : std::string_view();
    require(answered == expected, "the answer says what was done");
    return 0;
}
