#include "app/master/schedules/TelopMasterRepository.h"

#include "app/master/schedules/Periods.h"
#include "master/telop_master.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// A start or an end of 0 leaves that side open. The start is included, the end is not.
bool IsShown(const ::master::ClientTelopMaster& entry, std::int64_t now)
{
    return (entry.start_at() == 0 || now >= entry.start_at()) && (entry.end_at() == 0 || now < entry.end_at());
}

} // namespace

MasterRows<::master::ClientTelopMaster> TelopMasterRepository::GetTelopList(::telop_enum::TelopCategory category) const
{
    const auto data = GetOrDefault(category);
    if (!data)
        return {};
    return RowsInForce(PartsOf(data, data->telop_list()), IsShown);
}

void TelopMasterRepository::UpdateMaster(const Ref<const ::master::ClientTelopMasterData>& reply)
{
    notReceivedVoxFreeItem = std::ranges::any_of(reply->personal_category_data_list(), [](const auto& personal) {
        return personal.category() == ::telop_enum::VOX_ITEM_SHOP_FREEBIE_NOT_RECEIVED;
    });
    if (!TakeVersion(reply->checksum()))
        return;
    // A general entry takes the place of a personal one of the same category.
    auto categories = PartsOf(reply, reply->personal_category_data_list());
    std::ranges::move(PartsOf(reply, reply->category_data_list()), std::back_inserter(categories));
    Fill(std::move(categories), &::master::TelopCategoryData::category);
}

UnaryCall<::master::ClientTelopMasterData> TelopMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TelopMasterClient(invoker).GetTelopMasterData(VersionedRequest<::master::TelopMasterParam>());
}

} // namespace Verant::Pomlet
