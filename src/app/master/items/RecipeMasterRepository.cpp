/*
 * Requests the recipe table from the recipe service and hands the reply's checksum and list to
 * `Take`, which is told to key the rows by `recipe_id`.
 */
#include "app/master/items/RecipeMasterRepository.h"

#include "master/recipe_master.client.h"

namespace Verant::Pomlet {

void RecipeMasterRepository::UpdateMaster(const Ref<const ::master::ClientRecipeMasterData>& reply)
{
    Take(reply, reply->checksum(), reply->recipe_list(), &::master::ClientRecipeMaster::recipe_id);
}

UnaryCall<::master::ClientRecipeMasterData> RecipeMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::RecipeMasterClient(invoker).GetRecipeMasterData(VersionedRequest<::master::RecipeMasterParam>());
}

} // namespace Verant::Pomlet
