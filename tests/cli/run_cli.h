#pragma once
// Runs the real tintorello-cli binary and captures what it prints.

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readAll(int fd)
{
    std::string text;
    std::array<char, 4096> buf{};
    for (ssize_t n; (n = read(fd, buf.data(), buf.size())) > 0;)
        text.append(buf.data(), static_cast<size_t>(n));
    close(fd);
    return text;
}

// Where the child's stdout goes: a pipe whose text is returned, a device that
// is always full, or nowhere (the descriptor closed).
enum class CliStdout { Captured, Full, Closed };

// program: a copy of the binary somewhere else (it looks for files beside itself).
inline CliRun runCli(const std::vector<std::string> &args, CliStdout stdoutTo = CliStdout::Captured,
                     const std::string &program = TINTORELLO_CLI)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> cargv;
    for (auto &a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    // stderr goes to a temporary file so a full pipe can never block the child.
    int outPipe[2];
    if (pipe(outPipe) != 0)
        return {};
    FILE *errFile = tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(errFile), STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    if (stdoutTo == CliStdout::Full)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    else if (stdoutTo == CliStdout::Closed)
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    pid_t pid = 0;
    CliRun run;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
        close(outPipe[1]);
        run.out = readAll(outPipe[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        rewind(errFile);
        run.err = readAll(dup(fileno(errFile)));
    } else {
        close(outPipe[0]);
        close(outPipe[1]);
    }
    fclose(errFile);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}
