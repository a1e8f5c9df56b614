#pragma once

#include "app/master/MasterRepository.h"
#include "engine/async/Task.h"

#include <optional>

namespace roadmap {
class LoadMapGroupInfo;
} // namespace roadmap

namespace Verant::Pomlet {

class ChatNetworkHandler;

/// The park's map as the player's stroll book has it, asked for afresh each time a street list opens.
class RoadMapMaster {
public:
    /// The stroll book's groups in the server's order; none when the call fails, which its popup has told.
    static Task<std::optional<MasterRows<::roadmap::LoadMapGroupInfo>>> LoadMaster(Ref<ChatNetworkHandler> network);
};

} // namespace Verant::Pomlet
