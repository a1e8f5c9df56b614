#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// How a program of ours starts the sandbox's own program, as `./play` runs it, and learns where it serves, without
/// the servers' code: the tests that kill it and the figures that keep its memory apart from theirs.
namespace Sandbox {

/// The command that starts the sandbox's program on the store `database`, on free ports, writing its configuration to
/// `configuration` once it serves; `options` follow, such as "--no-residents".
std::vector<std::string> SandboxCommand(const std::filesystem::path& database,
                                        const std::filesystem::path& configuration,
                                        const std::vector<std::string>& options);

/// Waits up to `seconds` for the configuration that the program writes once it serves, and gives the "host:port" of
/// its game API and chat. Throws `Engine::Error` when none is written by then.
std::string AwaitServingAddress(const std::filesystem::path& configuration, double seconds);

} // namespace Sandbox
