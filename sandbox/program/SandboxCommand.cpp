/*
 * Puts together the command line of the sandbox's program, and polls the configuration file that
 * it writes until that names a server. A caller gives both functions the same path, and a file
 * left there by an earlier run would be taken for this one's, so the path must hold none at the
 * start.
 */
#include "sandbox/program/SandboxCommand.h"

#include "engine/assets/Resources.h"
#include "engine/core/Error.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

namespace Sandbox {

std::vector<std::string> SandboxCommand(const std::filesystem::path& database,
                                        const std::filesystem::path& configuration,
                                        const std::vector<std::string>& options)
{
    std::vector<std::string> command{(Engine::Resources::BuildFolder() / "bin/pomlet-sandbox").string(),
                                     "--rpc-port",
                                     "0",
                                     "--web-port",
                                     "0",
                                     "--database",
                                     database.string(),
                                     "--write-config",
                                     configuration.string()};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

std::string AwaitServingAddress(const std::filesystem::path& configuration, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // A file that is still being written reads as no configuration yet.
        std::ifstream file(configuration);
        // With false, bad or missing JSON gives a discarded value instead of an exception, so the
        // loop simply tries again.
        const auto written = nlohmann::json::parse(file, nullptr, false);
        if (!written.is_discarded() && written.contains("servers"))
            return written["servers"][0]["api"].get<std::string>();
        // Tested after a read, so even 0 seconds allows one try.
        if (std::chrono::steady_clock::now() > deadline)
            throw Engine::Error("The sandbox's program did not start serving within {0} s", seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace Sandbox
