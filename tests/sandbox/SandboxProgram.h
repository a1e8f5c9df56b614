#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Verant::Pomlet {

/// The sandbox's own program on a store in a file, as `./play` runs it, with no residents, furnished accounts and no
/// club: a test kills it outright, starts a second on the same store, or has it meet a store that it refuses.
class SandboxProgram {
public:
    /// What the program is started under.
    struct Conditions {
        /// Runs it without root's power to pass over the modes of files, where the test runs as root: a store in a
        /// folder that cannot be written is so for it, as for anyone else.
        bool heedingModes = false;
        /// No file that it writes grows past this many bytes, as on a disk that is full: a write past it fails.
        std::optional<std::uint64_t> largestFile;
    };

    /// How a program that stopped by itself ended.
    struct Ending {
        /// Its exit status, or -1 when a signal ended it.
        int status = 0;
        /// What it wrote to its standard error.
        std::string said;
    };

    /// Starts it and waits until it serves.
    explicit SandboxProgram(const std::filesystem::path& database);
    SandboxProgram(const std::filesystem::path& database, const Conditions& conditions);
    ~SandboxProgram();
    SandboxProgram(const SandboxProgram&) = delete;
    SandboxProgram& operator=(const SandboxProgram&) = delete;

    /// Starts it and waits until it stops by itself, as one refused at its start does; one that serves instead is
    /// killed, and said so.
    static Ending RunToItsEnd(const std::filesystem::path& database);
    static Ending RunToItsEnd(const std::filesystem::path& database, const Conditions& conditions);

    /// Ends it without a word, as a crash or `kill -9` does.
    void Kill();

    const std::string& RpcAddress() const { return address; }
    pid_t Pid() const { return child; }

private:
    SandboxProgram(const std::filesystem::path& database, const Conditions& conditions, bool awaitServing);
    /// Waits for it to end or serve, and says how.
    Ending AwaitEnd();

    pid_t child = 0;
    std::filesystem::path ownFolder;
    std::filesystem::path configuration;
    std::filesystem::path saidFile;
    std::string address;
};

} // namespace Verant::Pomlet
