#include "support/Programs.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Bench {

namespace {

/// Starts a program, with its output into `output` when that is not -1.
pid_t Spawn(std::vector<std::string>& command, int output, int unused)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // What they log would come between the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, unused);
    }
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int failure = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw Engine::Error("{0} could not be started", command.front());
    return child;
}

double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

FirstFrame RunToFirstFrame(std::vector<std::string> command)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw Engine::Error("No pipe for {0}", command.front());
    const double start = MonotonicSeconds();
    pid_t child = 0;
    try {
        child = Spawn(command, pipe[1], pipe[0]);
    } catch (...) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        throw;
    }
    ::close(pipe[1]);
    std::string output;
    std::array<char, 256> buffer{};
    for (ssize_t count; (count = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
        output.append(buffer.data(), static_cast<std::size_t>(count));
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);

    FirstFrame frame;
    const auto line = output.find("first-frame ");
    if (line == std::string::npos ||
        std::sscanf(output.c_str() + line, "first-frame %lf %ld", &frame.seconds, &frame.kilobytes) != 2)
        throw Engine::Error("{0} never showed a frame", command.front());
    frame.seconds -= start;
    return frame;
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return 0;
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

BackgroundProgram::BackgroundProgram(std::vector<std::string> command) : child(Spawn(command, -1, -1)) {}

BackgroundProgram::~BackgroundProgram()
{
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace Bench
