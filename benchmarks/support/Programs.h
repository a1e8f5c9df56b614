#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

/// Other programs that the figures start: the game, the bare window they are measured against, and the sandbox.
namespace Bench {

/// What a program printed when it showed its first frame: "first-frame <monotonic seconds> <resident kilobytes>".
struct FirstFrame {
    /// From the program's start.
    double seconds = 0;
    long kilobytes = 0;
};

/// Starts a program and waits for it to show its first frame and end.
FirstFrame RunToFirstFrame(std::vector<std::string> command);

/// The resident memory of this process.
long ResidentKilobytes();

/// A folder of this process's own under the temporary folder, "pomlet-bench-<kind>-<pid>", not yet made. The folders of
/// that kind that benches which no longer run left behind, since they were killed before they could clear them, are
/// removed first.
std::filesystem::path OwnFolder(std::string_view kind);

/// A program that runs in the background until this is destroyed.
class BackgroundProgram {
public:
    explicit BackgroundProgram(std::vector<std::string> command);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    /// Its resident memory now.
    long ResidentKilobytes() const;
    /// How many threads it runs now, and how many files it holds open.
    int Threads() const;
    int OpenFiles() const;
    /// Its threads now, counted by their names.
    std::map<std::string, int> ThreadsByName() const;

private:
    pid_t child = 0;
};

/// The sandbox in a process of its own, as a server stands apart from the game, with the same world and rules as one
/// started in this process: for the figures that time this process's own work, which then holds none of the
/// server's.
class SandboxProgram {
public:
    SandboxProgram();
    ~SandboxProgram();
    SandboxProgram(const SandboxProgram&) = delete;
    SandboxProgram& operator=(const SandboxProgram&) = delete;

    /// "host:port" of the game API and the chat.
    const std::string& RpcAddress() const { return address; }
    /// The sandbox's resident memory now.
    long ResidentKilobytes() const { return program->ResidentKilobytes(); }
    int Threads() const { return program->Threads(); }
    int OpenFiles() const { return program->OpenFiles(); }
    std::map<std::string, int> ThreadsByName() const { return program->ThreadsByName(); }

private:
    std::filesystem::path folder;
    std::optional<BackgroundProgram> program;
    std::string address;
};

/// A program that runs beside this one until this is destroyed, told what to do by lines on its input, and answering
/// by lines on its output.
class ConversingProgram {
public:
    explicit ConversingProgram(std::vector<std::string> command);
    ~ConversingProgram();
    ConversingProgram(const ConversingProgram&) = delete;
    ConversingProgram& operator=(const ConversingProgram&) = delete;

    /// Writes a line to its input. Throws `Engine::Error` once it has gone.
    void Tell(std::string_view line);
    /// The next line that it wrote, without its end, or none while it has written no whole line more. Throws
    /// `Engine::Error` once it has ended.
    std::optional<std::string> NextLine();
    /// The next line that it writes, waiting for it up to `seconds`. Throws `Engine::Error` once it has ended, or
    /// when it has written none by then.
    std::string AwaitLine(double seconds);

private:
    pid_t child = 0;
    /// This side of the socket that is its input and its output.
    int socket = -1;
    std::string heard;
    std::string name;
};

} // namespace Bench
