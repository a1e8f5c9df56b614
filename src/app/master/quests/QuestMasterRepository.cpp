/*
 * Requests the quest table from the quest service and hands the reply's checksum and items to
 * `Take`, with each row's `id` as its key.
 */
#include "app/master/quests/QuestMasterRepository.h"

#include "master/quest_master.client.h"

namespace Verant::Pomlet {

void QuestMasterRepository::UpdateMaster(const Ref<const ::master::QuestMstReply>& reply)
{
    Take(reply, reply->checksum(), reply->items(), &::master::QuestMasterItem::id);
}

UnaryCall<::master::QuestMstReply> QuestMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::QuestMasterClient(invoker).QuestMasterData(VersionedRequest<::master::QuestMasterParam>());
}

} // namespace Verant::Pomlet
