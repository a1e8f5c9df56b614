/*
 * Turns the command line into server options, runs the sandbox server with them and blocks until a
 * stop signal arrives. The parser writes straight into one arguments structure, whose switches are
 * folded into the server's options only after parsing has succeeded. The stop signals have to be
 * blocked before the server exists, since its threads take over the signal mask of the thread that
 * creates them. Leaving the serving function destroys the server, which takes its endpoints down,
 * and a standard exception on the way becomes one line on stderr and a failing exit code.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "sandbox/Server.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

constexpr int DefaultRpcPort = 50051;
constexpr int DefaultWebPort = 50080;
constexpr int HighestPort = 65535;

// What the parser fills in. The switches stay apart from `options` because several of them negate
// an option that is on by default; `Serve` merges the two.
struct Arguments {
    Sandbox::Options options{.rpcPort = DefaultRpcPort,
                             .webPort = DefaultWebPort,
                             .residents = true,
                             .newcomers = true,
                             .clubMembers = true};
    std::filesystem::path configurationFile;
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    std::string now;
    bool maintenance = false;
    bool stillNeighbours = false;
    bool furnished = false;
    bool seasoned = false;
    bool notMembers = false;
    bool verbose = false;
};

/// The pattern of `--now`, in UTC.
constexpr const char* NowPattern = "yyyy-MM-dd HH:mm";

// Binds each option to a field of `arguments` by reference, so the structure must outlive the
// parse. The defaults shown in the help are read here, so they have to be set before this call.
void Describe(CLI::App& command, Arguments& arguments)
{
    Sandbox::Options& options = arguments.options;
    const CLI::Range port(0, HighestPort);
    command.add_option("--database", options.database, "Where to keep the players' state")->capture_default_str();
    command.add_option("--rpc-port", options.rpcPort, "Port of the game API and the chat; 0 takes a free one")
        ->check(port)
        ->capture_default_str();
    command.add_option("--web-port", options.webPort, "Port of bundles, images and pages; 0 takes a free one")
        ->check(port)
        ->capture_default_str();
    command.add_option("--world", options.worldFolder, "The sample world")->check(CLI::ExistingDirectory);
    command.add_option("--assets", options.assetFolder, "The packed bundles")->check(CLI::ExistingDirectory);
    command.add_option("--write-config", arguments.configurationFile,
                       "Once listening, write a client configuration that points at this sandbox");
    auto* certificate = command.add_option("--certificate", arguments.certificateFile, "Speak TLS with this PEM chain");
    auto* key = command.add_option("--key", arguments.keyFile, "The certificate's PEM key");
    // Each of the two requires the other, so `Serve` need only look at the certificate to know
    // that both were given.
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
    command
        .add_option("--now", arguments.now,
                    "Start the servers' clock at this UTC time, such as \"2026-12-24 09:00\", and run on from there")
        ->check(
            [](const std::string& text) {
                // An empty string tells CLI11 that the value passed; other text is the error it
                // reports.
                return Engine::DateTime::Parse(text, NowPattern) ? std::string() : "expected \"yyyy-MM-dd HH:mm\"";
            },
            "TIME");
    command.add_flag("--maintenance", arguments.maintenance, "Be under maintenance");
    command.add_flag("--no-residents", arguments.stillNeighbours,
                     "Leave the sample neighbours still, rather than have them visit and send presents on their own");
    command.add_flag("--furnished", arguments.furnished,
                     "Give a new account names, two creatures and the tutorial done, rather than start it at the "
                     "first-run tutorial");
    command.add_flag("--seasoned", arguments.seasoned,
                     "Give a new account what --furnished does, at level 10 and with goods to spare, so that trades, "
                     "presents and the own shop are open to it at once");
    command.add_flag("--no-club", arguments.notMembers,
                     "Open new accounts outside the members' club, rather than as its members for a year");
    command.add_flag("--verbose", arguments.verbose, "Print each call and its outcome, a line each");
}

/// Keeps the signals that end the program from every thread started afterwards, and returns them.
sigset_t BlockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    // A blocked signal stays pending instead of ending the program, until `sigwait` takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// One line a call: the time of day in UTC, then what was called and how it ended, its line breaks laid flat.
void PrintTrace(std::string_view line)
{
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::string flat(line);
    // Each break becomes one space, so "a\r\nb" is printed as "a", two spaces and "b".
    std::ranges::replace(flat, '\n', ' ');
    std::ranges::replace(flat, '\r', ' ');
    fmt::print(stderr, "{} {}\n", Engine::DateTime::FromUnixMilliseconds(now.count()).Format("HH:mm:ss"), flat);
}

void Serve(Arguments arguments)
{
    if (!arguments.certificateFile.empty()) {
        arguments.options.certificate = Engine::Files::Read(arguments.certificateFile);
        arguments.options.privateKey = Engine::Files::Read(arguments.keyFile);
    }
    // The parser's check has already accepted this text, so the result holds a value: "2026-12-24
    // 09:00" gives 1798102800000. Without `--now` the option stays unset, and the server leaves
    // its clock alone.
    if (!arguments.now.empty())
        arguments.options.now = Engine::DateTime::Parse(arguments.now, NowPattern)->UnixMilliseconds();
    if (arguments.stillNeighbours)
        arguments.options.residents = false;
    // `--seasoned` includes what `--furnished` does, so either one turns the tutorial start off.
    if (arguments.furnished || arguments.seasoned)
        arguments.options.newcomers = false;
    arguments.options.seasoned = arguments.seasoned;
    if (arguments.notMembers)
        arguments.options.clubMembers = false;
    if (arguments.verbose)
        arguments.options.trace = PrintTrace;

    // Must come before the server is constructed, as its constructor already starts serving.
    const sigset_t stopSignals = BlockStopSignals();
    Sandbox::Server server(arguments.options);
    server.ValidateWorld();
    if (arguments.maintenance)
        server.BeginMaintenance();
    // The addresses are asked of the running server, so the file is written only once construction
    // has succeeded.
    if (!arguments.configurationFile.empty())
        Engine::Files::Write(arguments.configurationFile, server.ClientConfiguration());
    fmt::print(stderr, "Sandbox: game API and chat on {}, web on {}\n", server.RpcAddress(), server.WebUrl());

    // A stop signal that came during start-up is still pending and ends this wait at once.
    int received = 0;
    sigwait(&stopSignals, &received);
}

} // namespace

int main(int argc, char* argv[])
{
    Arguments arguments;
    Engine::Files::SetApplicationName("pomlet-sandbox");
    arguments.options.database = Engine::Files::FolderPath(Engine::Files::Folder::Data) / "sandbox.sqlite";
    CLI::App command("Stands in for Pomlet Island's servers, on this machine only. Stop it with Ctrl+C.");
    Describe(command, arguments);
    // Returns from `main` on a bad argument or a request for help, before any server is started.
    CLI11_PARSE(command, argc, argv);

    try {
        Serve(std::move(arguments));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "pomlet-sandbox: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
