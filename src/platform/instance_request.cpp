/*
 * Builds and parses the one-line requests a later copy of the program sends to the running one,
 * and serves one accepted connection. InstanceRequest reads whenever its socket notifier fires
 * until a line is complete. It answers a known request, passes its token to presentActivationToken
 * and emits pickRequested or raiseRequested. A two-second single-shot timer ends a silent
 * connection instead, and finish is where every path deletes the object.
 */
#include "platform/instance_request.h"

#include "platform/activation_token.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>

namespace tintorello::platform {
namespace {

constexpr std::size_t kLongestToken = 200;
// "raise " or "pick ", a token and the line end fit.
constexpr qsizetype kLongestRequest = 256;
// A later copy sends its line at once; a connection that stays silent this
// long is dropped.
constexpr int kRequestDeadlineMs = 2000;

// A token is 1 to 200 characters above space up to '~'. That rules out spaces, control characters,
// DEL and any byte of a multi-byte character.
bool validToken(std::string_view token)
{
    return !token.empty() && token.size() <= kLongestToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c <= '~'; });
}

} // namespace

std::string instanceRequestLine(const InstanceAsk &ask)
{
    const std::string_view request = ask.pick ? kPickRequest : kRaiseRequest;
    if (!validToken(ask.token))
        return std::string(request);
    // With no valid token the bare request is sent. Otherwise the request's last character is
    // dropped, and the word, a space, the token and "\n" are sent.
    std::string line(request.substr(0, request.size() - 1));
    return line.append(" ").append(ask.token).append("\n");
}

std::optional<InstanceAsk> parseInstanceRequest(std::string_view line)
{
    for (const bool pick : {false, true}) {
        const std::string_view request = pick ? kPickRequest : kRaiseRequest;
        const std::string_view word = request.substr(0, request.size() - 1);
        if (line == request)
            return InstanceAsk{pick, {}};
        // The size test leaves room for at least one token character between the space and the
        // line end. For a 4-letter word, "word t\n" has 7 characters, more than 6.
        if (line.size() > word.size() + 2 && line.substr(0, word.size()) == word && line[word.size()] == ' ' &&
            line.back() == '\n') {
            const std::string_view token = line.substr(word.size() + 1, line.size() - word.size() - 2);
            if (validToken(token))
                return InstanceAsk{pick, std::string(token)};
        }
    }
    return std::nullopt;
}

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
    // The notifier is disabled and the timer stopped so that neither can call back before the
    // deferred deletion.
    readable.setEnabled(false);
    deadline.stop();
    deleteLater();
}

// MSG_NOSIGNAL keeps a peer that has already closed from raising SIGPIPE, and MSG_DONTWAIT keeps
// the call from blocking. The result is not checked.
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
    // A retryable error waits for the next notification. A close (0) or any other error goes on to
    // parse whatever arrived.
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0)
        text.append(chunk, got);
    // Reading goes on only while bytes come, no line end has arrived and fewer than 256 bytes are
    // held. A longer line is parsed as it stands and matches no request.
    if (got > 0 && !text.contains('\n') && text.size() < kLongestRequest)
        return;
    const std::string_view line(text.constData(), static_cast<std::size_t>(text.size()));
    if (const std::optional<InstanceAsk> ask = parseInstanceRequest(line)) {
        // The answer is sent before the signals' slots run.
        answer(ask->pick ? kPickingAnswer : kRaisedAnswer);
        presentActivationToken(ask->token);
        if (ask->pick)
            emit pickRequested();
        else
            emit raiseRequested();
    }
    finish();
}

} // namespace tintorello::platform
