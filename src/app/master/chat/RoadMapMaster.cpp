/*
 * Fetches the stroll book's groups with a call of its own and stores nothing, so each request goes
 * to the server and no age or version applies.
 */
#include "app/master/chat/RoadMapMaster.h"

#include "app/network/ChatNetworkHandler.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"

namespace Verant::Pomlet {

Task<std::optional<MasterRows<::roadmap::LoadMapGroupInfo>>> RoadMapMaster::LoadMaster(Ref<ChatNetworkHandler> network)
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetStrollBook({}); }, UseConnecting::No,
        NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        Log::Warning("The stroll book could not be loaded: {0}", result.Error->what());
        co_return std::nullopt;
    }
    // A book without groups still gives a list, an empty one; only a failed call gives nullopt.
    co_return PartsOf(Ref<const ::roadmap::GetStrollBookRes>(result.Result), result.Result->load_map_group_list());
}

} // namespace Verant::Pomlet
