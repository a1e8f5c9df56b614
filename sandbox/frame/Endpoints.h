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

/// Both listen on the loopback port that the backend's options name, and write the real port back to them.
std::unique_ptr<Endpoint> StartRpcEndpoint(Backend& backend);
std::unique_ptr<Endpoint> StartWebEndpoint(Backend& backend);

} // namespace Sandbox
