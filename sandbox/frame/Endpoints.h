#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Sandbox {

struct Backend;

/// A listening port. It serves from construction to destruction.
class Endpoint {
public:
    virtual ~Endpoint() = default;
};

class PortTaken : public std::runtime_error {
public:
    explicit PortTaken(int port)
        : std::runtime_error("Cannot listen on port " + std::to_string(port) +
                             ": it is taken. Is another sandbox running?")
    {}
};

/// Keeps the loopback port of an endpoint that is down: the system gives no one else that port, as it would give a
/// free port to the next program that asks for any, and a connection to it is refused as by a server that is down. An
/// endpoint may listen on the port while it is held, so that bringing one back leaves no moment in which the port is
/// free. A port that is taken already is not held.
class PortHold {
public:
    explicit PortHold(int port);
    ~PortHold();
    PortHold(const PortHold&) = delete;
    PortHold& operator=(const PortHold&) = delete;

private:
    int socket = -1;
};

/// Both listen on the loopback port that the backend's options name, and write the real port back to them.
std::unique_ptr<Endpoint> StartRpcEndpoint(Backend& backend);
std::unique_ptr<Endpoint> StartWebEndpoint(Backend& backend);

} // namespace Sandbox
