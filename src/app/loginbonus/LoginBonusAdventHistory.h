#pragma once

#include "app/Prelude.h"
#include "app/network/NetworkTaskResult.h"

#include <string>

namespace loginbonus {
class DateDesignatedLogboHistoryReply;
}

namespace Verant::Pomlet {

class INetworkHandler;

/// Asks which cells of a calendar of dates the player has opened, behind the connecting indicator; a failure shows its
/// popup at once.
Task<NetworkTaskResult<::loginbonus::DateDesignatedLogboHistoryReply>>
RequestAdventLoginBonusHistory(INetworkHandler& network, const std::string& loginBonusId);

} // namespace Verant::Pomlet
