#include "sandbox/Server.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/ChoreRunner.h"
#include "sandbox/frame/Endpoints.h"
#include "sandbox/residents/ResidentRunner.h"
#include "sandbox/services/InviteLinks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Sandbox {

namespace {

/// Gives the sample world's neighbours their accounts, and older accounts the set-ups that were added since.
void Populate(Backend& backend)
{
    Context context(backend);
    for (const std::string& name : backend.world.Subfolders("neighbours")) {
        if (context.FindPlayer([&](const stored::Account& account) { return account.neighbour() == name; }))
            continue;
        auto account = context.World<stored::Account>("neighbours/" + name);
        account.set_neighbour(name);
        context.CreatePlayer(account);
    }
    for (const Player& player : context.Players())
        player.SetUp();
    context.Commit();
}

} // namespace

Server::Server(Options options)
    : backend(std::make_unique<Backend>(std::move(options))), residentsLive(backend->options.residents)
{
    Open();
}

void Server::Open()
{
    if (backend->options.now)
        backend->clock.Set(*backend->options.now);
    // The first read of every record that an account starts from: a store that was cut short or damaged fails here.
    try {
        Populate(*backend);
    } catch (const std::runtime_error& error) {
        if (backend->options.database.empty())
            throw;
        throw std::runtime_error("Cannot start on the store " + backend->options.database.string() + ": " +
                                 error.what());
    }
    residents = std::make_unique<ResidentRunner>(*backend);
    chores = std::make_unique<ChoreRunner>(*backend);
    Start();
}

Server::~Server()
{
    Stop();
}

void Server::Start()
{
    backend->faults.Open();
    if (!web)
        web = StartWebEndpoint(*backend);
    if (!rpc)
        rpc = StartRpcEndpoint(*backend);
    webHold.reset();
    rpcHold.reset();
    chores->Start();
    if (residentsLive)
        residents->Start();
}

void Server::Restart()
{
    // What the calls under way and their ends would still store is lost with the program. The store is theirs while
    // they hold its lock.
    {
        const std::scoped_lock lock(backend->mutex);
        backend->database.FailWrites(std::numeric_limits<int>::max());
    }
    Stop();
    residents.reset();
    chores.reset();
    Options options = backend->options;
    options.now = backend->clock.Now();
    // A store in a file is opened anew, as by a program started on it; one in memory is carried over, since it is all
    // there is of the state. The sample world stays as tests edited it, as the files that a program reads again.
    std::optional<Database> inMemory;
    if (options.database.empty()) {
        inMemory.emplace(std::move(backend->database));
        inMemory->FailWrites(0);
    }
    SampleWorld world = std::move(backend->world);
    backend.reset();
    Database store = inMemory ? std::move(*inMemory) : Database(options.database);
    backend = std::make_unique<Backend>(std::move(options), std::move(store), std::move(world));
    Open();
}

void Server::Stop()
{
    // The residents are clients of the endpoints: they go first, and the server's own chores with them.
    residents->Stop();
    chores->Stop();
    backend->faults.Close();
    rpc.reset();
    web.reset();
    // The ports stay the sandbox's until it comes back on them: the clients know it there.
    rpcHold = std::make_unique<PortHold>(backend->options.rpcPort);
    webHold = std::make_unique<PortHold>(backend->options.webPort);
}

std::string Server::RpcAddress() const
{
    return "127.0.0.1:" + std::to_string(backend->options.rpcPort);
}

std::string Server::WebUrl(std::string_view path) const
{
    return backend->WebUrl().append(path);
}

std::string Server::ClientConfiguration() const
{
    const bool isSecure = !backend->options.certificate.empty();
    const nlohmann::ordered_json entry{
        {"name", "sandbox"},
        {"api", RpcAddress()},
        {"secure", isSecure},
        {"asset", WebUrl("assets")},
        {"maintenanceAndroidUrl", WebUrl("maintenance")},
        {"nginxDomains", nlohmann::ordered_json::array({WebUrl("images/")})},
        {"chatServer", RpcAddress()},
        {"chatSecure", isSecure},
    };
    const nlohmann::ordered_json configuration{{"servers", {entry}},
                                               {"pages", WebUrl("pages/")},
                                               {"inviteLinkDomain", InviteLinkDomain},
                                               {"store", WebUrl("store/")}};
    return configuration.dump(4) + "\n";
}

void Server::ValidateWorld()
{
    const std::scoped_lock lock(backend->mutex);
    backend->world.Validate();
}

void Server::Edit(const std::function<void(Context&)>& edit)
{
    Context context(*backend);
    edit(context);
    context.Commit();
}

void Server::EditPlayer(const std::function<void(Player)>& edit)
{
    Edit([&](Context& context) {
        std::vector<Player> players = context.Players();
        std::erase_if(players, std::mem_fn(&Player::IsNeighbour));
        if (players.empty())
            throw std::logic_error("Nobody has signed up yet.");
        edit(players.back());
    });
}

std::int64_t Server::Now() const
{
    return backend->clock.Now();
}

void Server::SetTime(std::int64_t unixMilliseconds)
{
    backend->clock.Set(unixMilliseconds);
    residents->Restart();
}

void Server::AdvanceClock(std::chrono::milliseconds duration)
{
    backend->clock.Advance(duration);
}

void Server::StartResidents()
{
    residentsLive = true;
    residents->Start();
}

void Server::StopResidents()
{
    residentsLive = false;
    residents->Stop();
}

int Server::StepResidents()
{
    return residents->Step();
}

void Server::OpenNewcomers(bool newcomers)
{
    Edit([&](Context&) { backend->options.newcomers = newcomers; });
}

void Server::OpenClubMembers(bool members)
{
    Edit([&](Context&) { backend->options.clubMembers = members; });
}

void Server::BeginMaintenance()
{
    backend->underMaintenance = true;
}

void Server::EndMaintenance()
{
    backend->underMaintenance = false;
}

void Server::RevokeTokens()
{
    const std::scoped_lock lock(backend->mutex);
    backend->database.EraseShared(stored::Token::descriptor()->full_name());
}

void Server::FailWrites(int writes)
{
    const std::scoped_lock lock(backend->mutex);
    backend->database.FailWrites(writes);
}

void Server::Inject(std::string pathEnd, Fault fault)
{
    backend->faults.Add(std::move(pathEnd), std::move(fault));
}

void Server::ClearFaults()
{
    backend->faults.Clear();
}

int Server::DropStreams(std::string_view pathEnd, std::uint64_t mid)
{
    return backend->streams.Drop(pathEnd, mid);
}

void Server::Release()
{
    backend->faults.Release();
}

std::vector<LoggedCall> Server::Calls(std::string_view pathEnd) const
{
    return backend->log.Matching(pathEnd);
}

void Server::ClearCalls()
{
    backend->log.Clear();
}

int Server::Handled(const Engine::RpcMethod& method, std::uint64_t mid) const
{
    return backend->handled.Of(method.path, mid);
}

bool Server::AwaitHandled(const Engine::RpcMethod& method, std::uint64_t mid, int count,
                          std::chrono::milliseconds patience) const
{
    return backend->handled.WaitFor(method.path, mid, count, patience);
}

} // namespace Sandbox
