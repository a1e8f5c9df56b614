/*
 * Asks the item master service for the appendix rows and passes the reply's checksum and list to
 * `Take`, with the `item_id` of the item they belong to as key.
 */
#include "app/master/items/ItemAppendixMasterRepository.h"

#include "master/item_master.client.h"

namespace Verant::Pomlet {

void ItemAppendixMasterRepository::UpdateMaster(const Ref<const ::master::ClientItemAppendixMstReply>& reply)
{
    Take(reply, reply->checksum(), reply->item_appendix_list(), &::master::ClientItemAppendixMst::item_id);
}

UnaryCall<::master::ClientItemAppendixMstReply> ItemAppendixMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::ItemMasterClient(invoker).ClientItemAppendixMasterData(
        VersionedRequest<::master::ClientItemAppendixMstParam>());
}

} // namespace Verant::Pomlet
