/*
 * Starts other programs for the figures, exchanges text with them and reads what they hold. They
 * are started through Spawn, which forks, connects the descriptors and turns a failed start into
 * an exception; whoever gets the pid must later wait for it. RunToFirstFrame follows a program to
 * its end, BackgroundProgram keeps one running while its numbers are read from /proc, and
 * ConversingProgram trades lines with one over a socket. OwnFolder gives each process a folder
 * named after its pid.
 */
#include "support/Programs.h"

#include "engine/core/Error.h"
#include "sandbox/program/SandboxCommand.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace Bench {

namespace {

/// Starts a program, with its input from `input` and its output into `output` where they are not -1. The program dies
/// with this one, so a bench that is killed halfway leaves no sandbox behind; that follows the calling thread, which
/// is the main one here.
pid_t Spawn(std::vector<std::string>& command, int output, int unused, int input = -1)
{
    // Points into the caller's strings, which is why they come in non-const. Built before the
    // fork, because allocating memory in the child is not safe if another thread held the
    // allocator's lock.
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    // The child writes why it could not start into this pipe, which closes unwritten when it does start.
    int report[2];
    // Close-on-exec makes a successful exec close the child's write end, which the parent then
    // reads as the end of the pipe.
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw Engine::Error("No pipe for {0}", command.front());
    // Read before the fork: a child whose parent has died gets a new parent, and its getppid no
    // longer matches.
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // Only what is safe between fork and exec from here on. A parent that died before the request was made
        // would never send the signal.
        int failure = ::prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 ? 0 : errno;
        if (::getppid() != parent)
            ::_exit(127);
        // What they log would come between the figures.
        const int quiet = failure == 0 ? ::open("/dev/null", O_WRONLY) : -1;
        // The chain stops at the first call that fails, so errno is still that call's. The dup2
        // copies stay open across exec even where the original is close-on-exec.
        if (failure == 0 &&
            (quiet < 0 || ::dup2(quiet, STDERR_FILENO) < 0 || (output >= 0 && ::dup2(output, STDOUT_FILENO) < 0) ||
             (input >= 0 && ::dup2(input, STDIN_FILENO) < 0)))
            failure = errno;
        if (failure == 0) {
            ::close(quiet);
            // The parent's end of the channel. A child that kept the read end of its own output
            // pipe would never notice that the reader had gone.
            if (unused >= 0)
                ::close(unused);
            ::execv(arguments[0], arguments.data());
            // Reached only when execv fails, as it does not return otherwise.
            failure = errno;
        }
        [[maybe_unused]] const auto written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    int failure = child < 0 ? errno : 0;
    // Blocks until the child has either started its program (0 bytes) or sent its errno. Spawn
    // therefore returns a pid only after the exec, and a child that failed is waited for here.
    if (child > 0 && ::read(report[0], &failure, sizeof failure) > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    ::close(report[0]);
    if (child < 0 || failure != 0)
        throw Engine::Error("{0} could not be started: {1}", command.front(), std::strerror(failure));
    return child;
}

/// How long the sandbox may take to start serving.
constexpr double SandboxStartSeconds = 60;

// On Linux this clock is shared by all processes, so a reading here can be set against one taken
// in a child.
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
    // Taken before the fork, so that creating the process counts as part of the start.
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
    // Reads until no process holds the write end, which is why the parent closed its own copy
    // first. The wait below then collects the exit status.
    for (ssize_t count; (count = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
        output.append(buffer.data(), static_cast<std::size_t>(count));
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);

    FirstFrame frame;
    // The line may stand anywhere in the output, but both of its numbers must parse.
    const auto line = output.find("first-frame ");
    if (line == std::string::npos ||
        std::sscanf(output.c_str() + line, "first-frame %lf %ld", &frame.seconds, &frame.kilobytes) != 2)
        throw Engine::Error("{0} never showed a frame", command.front());
    // The program prints a clock reading, not a duration: 5000.8 against a start of 5000.2 gives
    // 0.6 s.
    frame.seconds -= start;
    return frame;
}

namespace {

/// A number of the process's status, such as "VmRSS" or "Threads"; 0 when it has none.
long StatusOf(const std::string& process, std::string_view field)
{
    // For a process that has gone the file does not open, the loop reads nothing and the result is
    // 0.
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);) {
        // The colon check keeps a field from matching a longer name that begins with it. From
        // "VmRSS:  1234 kB", stol skips the blanks and stops at the unit, giving 1234.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

long ResidentKilobytesOf(const std::string& process)
{
    return StatusOf(process, "VmRSS");
}

} // namespace

long ResidentKilobytes()
{
    return ResidentKilobytesOf("self");
}

// Returns a path without creating it, after sweeping away folders of the same kind whose processes
// have ended.
std::filesystem::path OwnFolder(std::string_view kind)
{
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    const std::string prefix = "pomlet-bench-" + std::string(kind) + '-';
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, ignored)) {
        const std::string name = entry.path().filename().string();
        // For the kind "start", "pomlet-bench-start-4321" leaves "4321". The min keeps substr from
        // throwing on names shorter than the prefix, and the limit of nine digits below keeps the
        // number within a pid_t.
        const std::string_view digits = std::string_view(name).substr(std::min(prefix.size(), name.size()));
        if (!name.starts_with(prefix) || digits.empty() || digits.size() > 9 ||
            !std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; }))
            continue;
        // A process that runs under another user answers EPERM, and keeps its folder.
        const auto pid = static_cast<pid_t>(std::stol(std::string(digits)));
        // Signal 0 sends nothing and only asks whether the pid exists. A symlink is checked for
        // separately because is_directory follows it.
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH && entry.is_directory(ignored) &&
            !entry.is_symlink(ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    return temporary / (prefix + std::to_string(::getpid()));
}

BackgroundProgram::BackgroundProgram(std::vector<std::string> command) : child(Spawn(command, -1, -1)) {}

long BackgroundProgram::ResidentKilobytes() const
{
    return ResidentKilobytesOf(std::to_string(child));
}

int BackgroundProgram::Threads() const
{
    return static_cast<int>(StatusOf(std::to_string(child), "Threads"));
}

// Counts the entries of the process's fd directory; one that cannot be opened gives an end
// iterator, and so 0.
int BackgroundProgram::OpenFiles() const
{
    std::error_code ignored;
    const std::filesystem::directory_iterator files("/proc/" + std::to_string(child) + "/fd", ignored);
    return static_cast<int>(std::distance(files, std::filesystem::directory_iterator()));
}

std::map<std::string, int> BackgroundProgram::ThreadsByName() const
{
    std::map<std::string, int> threads;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/task", ignored)) {
        // Declared anew for each thread: one that ends before its name is read counts under an
        // empty name, not under the previous thread's.
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        ++threads[name];
    }
    return threads;
}

BackgroundProgram::~BackgroundProgram()
{
    // Asks the program to end, then blocks until it has.
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

SandboxProgram::SandboxProgram() : folder(OwnFolder("sandbox"))
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path configuration = folder / "configuration.json";
    // As `Sandbox::Server` is by default: its neighbours still, accounts past the first-run tutorial and not in the
    // club.
    program.emplace(Sandbox::SandboxCommand(folder / "sandbox.sqlite", configuration,
                                            {"--no-residents", "--furnished", "--no-club"}));
    // The constructor returns only once the sandbox has an address to give.
    address = Sandbox::AwaitServingAddress(configuration, SandboxStartSeconds);
}

SandboxProgram::~SandboxProgram()
{
    // The program goes before its folder, which holds the database and configuration it was
    // started with.
    program.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

ConversingProgram::ConversingProgram(std::vector<std::string> command) : name(command.front())
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw Engine::Error("No socket for {0}", name);
    // A constructor that throws gets no destructor call, so both ends are closed by hand here.
    try {
        // One end serves as both the child's output and its input; the other stays with this
        // process and is closed in the child.
        child = Spawn(command, ends[1], ends[0], ends[1]);
    } catch (...) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw;
    }
    ::close(ends[1]);
    socket = ends[0];
}

ConversingProgram::~ConversingProgram()
{
    // Its input ends, and so does it; one that does not is stopped.
    ::close(socket);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

void ConversingProgram::Tell(std::string_view line)
{
    const std::string whole = std::string(line) + '\n';
    for (std::size_t sent = 0; sent < whole.size();) {
        // May take only part of the line, hence the loop. MSG_NOSIGNAL turns a vanished program
        // into an error here instead of a SIGPIPE that would end the bench.
        const ssize_t count = ::send(socket, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            throw Engine::Error("{0} has gone: {1}", name, std::strerror(errno));
        sent += static_cast<std::size_t>(count);
    }
}

// Never waits: gives the next whole line without its newline, or nothing yet. After "ab\ncd"
// arrives it returns "ab" and keeps "cd" until its newline comes.
std::optional<std::string> ConversingProgram::NextLine()
{
    for (;;) {
        // Looked at before the socket, so whole lines already received are handed out before the
        // program's end is reported.
        if (const auto end = heard.find('\n'); end != std::string::npos) {
            std::string line = heard.substr(0, end);
            heard.erase(0, end + 1);
            return line;
        }
        std::array<char, 4096> buffer{};
        const ssize_t count = ::recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return std::nullopt;
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            throw Engine::Error("{0} has ended", name);
        heard.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

std::string ConversingProgram::AwaitLine(double seconds)
{
    using Clock = std::chrono::steady_clock;
    // Fixed once, so that pieces of an unfinished line do not extend the wait.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        if (std::optional<std::string> line = NextLine())
            return std::move(*line);
        // Rounded up, so 0.4 ms left polls for 1 ms instead of spinning with 0. Even with no time
        // given, NextLine has been tried once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            throw Engine::Error("{0} said nothing for {1} seconds", name, seconds);
        // The result of the poll is not needed: data, a hang-up, an interruption or a timeout each
        // lead back to NextLine and the deadline.
        pollfd told{.fd = socket, .events = POLLIN, .revents = 0};
        ::poll(&told, 1, static_cast<int>(left));
    }
}

} // namespace Bench
