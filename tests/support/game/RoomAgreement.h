#pragma once

#include <cstdint>
#include <string>

namespace Sandbox {
class Server;
}

namespace Verant::Pomlet {

namespace Park {
class ParkHandlerBase;
}

/// How a park's room differs from what the server has of it for the player of the account `mid`: who sits there and
/// is shown, and what lies there. Empty when they agree.
std::string DifferenceFromTheServer(Sandbox::Server& server, const Park::ParkHandlerBase& room, std::uint64_t mid);

} // namespace Verant::Pomlet
