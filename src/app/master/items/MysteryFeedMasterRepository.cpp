/*
 * Requests the mystery feed table from its own service and hands the reply's checksum and list to
 * `Take`, with `mystery_feed_id` as the key for later lookups.
 */
#include "app/master/items/MysteryFeedMasterRepository.h"

#include "master/mysteryfeed_master.client.h"

namespace Verant::Pomlet {

void MysteryFeedMasterRepository::UpdateMaster(const Ref<const ::master::MysteryFeedMstReply>& reply)
{
    Take(reply, reply->checksum(), reply->list(), &::master::MysteryFeedInfo::mystery_feed_id);
}

UnaryCall<::master::MysteryFeedMstReply> MysteryFeedMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::MysteryFeedMasterClient(invoker).MysteryFeedMasterData(
        VersionedRequest<::master::MysteryFeedMasterParam>());
}

} // namespace Verant::Pomlet
