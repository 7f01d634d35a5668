// startup_probe: starts a program on the current X display and reports how
// long it took from the fork to the mapping of its first top-level window,
// and its memory a few seconds later. Plain xcb and POSIX, so the probe adds
// nothing to what it measures.
//
// Usage: startup_probe [--settle SEC] [--timeout SEC] -- PROGRAM [ARGS...]
// Prints one line: time_ms=... rss_kb=... pss_kb=...
// Exit status 1 when the program ended or timed out without a window.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    double settleSeconds = 2.0;
    double timeoutSeconds = 30.0;
    std::vector<char *> command;
};

std::optional<Options> ParseOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc)
            return std::nullopt;
        if (std::strcmp(argv[i], "--settle") == 0)
            options.settleSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            options.timeoutSeconds = std::atof(argv[++i]);
        else
            return std::nullopt;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        return std::nullopt;
    options.command.push_back(nullptr);
    return options;
}

// A /proc field in kB ("VmRSS:   1234 kB"), 0 when absent.
long ProcField(const std::string &path, const std::string &field)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(field))
            return std::atol(line.c_str() + field.size());
    return 0;
}

// Listens for windows mapped directly on the root: the top-level windows.
void WatchTopLevelMaps(xcb_connection_t *x, xcb_window_t root)
{
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the mask is in force before the program starts.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

bool IsTopLevelMap(const xcb_generic_event_t *event, xcb_window_t root)
{
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
    return map->event == root && !map->override_redirect;
}

bool ChildEnded(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Milliseconds from start to the first top-level map, or nothing when the
// program ended or the time ran out first.
std::optional<double> WaitForWindow(xcb_connection_t *x, xcb_window_t root, pid_t pid, Clock::time_point start,
                                    double timeoutSeconds)
{
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (std::chrono::duration<double>(Clock::now() - start).count() < timeoutSeconds) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = IsTopLevelMap(event, root);
            free(event);
            if (mapped)
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (xcb_connection_has_error(x) || ChildEnded(pid))
            return std::nullopt;
        poll(&fd, 1, 20);
    }
    return std::nullopt;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (ChildEnded(pid))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: startup_probe [--settle SEC] [--timeout SEC] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    WatchTopLevelMaps(x, root);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(options->command[0], options->command.data());
        std::perror("startup_probe: exec");
        _exit(127);
    }
    const std::optional<double> ms = WaitForWindow(x, root, pid, start, options->timeoutSeconds);
    if (!ms) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", options->command[0]);
        Stop(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(options->settleSeconds));
    const std::string proc = "/proc/" + std::to_string(pid);
    const long rss = ProcField(proc + "/status", "VmRSS:");
    const long pss = ProcField(proc + "/smaps_rollup", "Pss:");
    Stop(pid);
    xcb_disconnect(x);
    std::printf("time_ms=%.1f rss_kb=%ld pss_kb=%ld\n", *ms, rss, pss);
    return 0;
}
