// What a later copy (or any local process) sends to the running copy's
// meeting point, over a real socket pair and the real event loop: only the
// exact requests raise the window or start a pick, a launcher's activation
// token arrives exactly as sent, and every connection ends.

#include "fuzz_support.h"
#include "platform/instance_request.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <utility>

using namespace tintorello;
using fuzz::require;

namespace {

struct Expected {
    bool pick = false;
    std::string token;
};

// A request as a later copy writes it, read here on its own terms: the
// word, then the line end, or one space, a token of 1 to 200 characters
// from '!' to '~' and the line end.
std::optional<Expected> expectedRequest(std::string_view text)
{
    for (const auto &[word, pick] :
         {std::pair{std::string_view("raise"), false}, std::pair{std::string_view("pick"), true}}) {
        if (text.substr(0, word.size()) != word || text.empty() || text.back() != '\n')
            continue;
        const std::string_view rest = text.substr(word.size(), text.size() - word.size() - 1);
        if (rest.empty())
            return Expected{pick, {}};
        const std::string_view token = rest.substr(1);
        if (rest[0] == ' ' && !token.empty() && token.size() <= 200 &&
            std::none_of(token.begin(), token.end(), [](char c) { return c < '!' || c > '~'; }))
            return Expected{pick, std::string(token)};
    }
    return std::nullopt;
}

} // namespace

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

    qunsetenv("XDG_ACTIVATION_TOKEN");
    bool raised = false, picking = false;
    QPointer request = new platform::InstanceRequest(platform::UniqueFd(ends[1]), nullptr);
    QObject::connect(request, &platform::InstanceRequest::raiseRequested, [&raised] { raised = true; });
    QObject::connect(request, &platform::InstanceRequest::pickRequested, [&picking] { picking = true; });
    while (request) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const std::optional<Expected> expected = expectedRequest(fuzz::asText(data, sent));
    require(raised == (expected && !expected->pick), "only the exact request raises the window");
    require(picking == (expected && expected->pick), "only the exact request starts a pick");
    require(qgetenv("XDG_ACTIVATION_TOKEN").toStdString() == (expected ? expected->token : std::string()),
            "the launcher's token arrives exactly as sent, and nothing else is taken for one");
    char answer[16] = {};
    const ssize_t got = ::recv(peer.get(), answer, sizeof answer, MSG_DONTWAIT);
    const std::string_view answered(answer, got > 0 ? static_cast<std::size_t>(got) : 0);
    const std::string_view expectedAnswer = raised    ? platform::kRaisedAnswer
                                            : picking ? platform::kPickingAnswer
                                                      : std::string_view();
    require(answered == expectedAnswer, "the answer says what was done");
    return 0;
}
