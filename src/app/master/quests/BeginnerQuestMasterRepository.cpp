/*
 * Requests the beginner quest table from a service separate from that of the ordinary quests, and
 * hands the reply's checksum and list to `Take`, keyed by `quest_id`.
 */
#include "app/master/quests/BeginnerQuestMasterRepository.h"

#include "master/beginner_quest_master.client.h"

namespace Verant::Pomlet {

void BeginnerQuestMasterRepository::UpdateMaster(const Ref<const ::master::BeginnerQuestMstReply>& reply)
{
    Take(reply, reply->checksum(), reply->quest_list(), &::master::BeginnerQuestInfo::quest_id);
}

UnaryCall<::master::BeginnerQuestMstReply> BeginnerQuestMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::BeginnerQuestMasterClient(invoker).BeginnerQuestMasterData(
        VersionedRequest<::master::BeginnerQuestMasterParam>());
}

} // namespace Verant::Pomlet
