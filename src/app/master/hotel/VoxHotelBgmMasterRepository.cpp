/*
 * Keeps the hotel's music keyed by item_id and leaves ordering, the choice of offered pieces and
 * numbering to the shared base. Requests carry the held version, and replies go through Take.
 */
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"

#include "master/vox_hotel_master.client.h"

namespace Verant::Pomlet {

MasterRows<::master::ClientVoxHotelBgmMaster> VoxHotelBgmMasterRepository::BgmMasters() const
{
    return InOrder();
}

MasterRows<::master::ClientVoxHotelBgmMaster> VoxHotelBgmMasterRepository::GetValidBgmMasters() const
{
    return Offered();
}

int VoxHotelBgmMasterRepository::GetBgmNo(std::string_view itemId) const
{
    // The lambda tells the base which field identifies a row; it must be the field that
    // UpdateMaster uses as key. The view points into the row's own string, so nothing is copied.
    return NumberOf(itemId,
                    [](const ::master::ClientVoxHotelBgmMaster& row) { return std::string_view(row.item_id()); });
}

void VoxHotelBgmMasterRepository::UpdateMaster(const Ref<const ::master::ClientVoxHotelBgmMasterData>& reply)
{
    // A piece is known by its music item everywhere: in a stay, in a request and when it plays.
    Take(reply, reply->checksum(), reply->list(), &::master::ClientVoxHotelBgmMaster::item_id);
}

UnaryCall<::master::ClientVoxHotelBgmMasterData> VoxHotelBgmMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::VoxHotelMasterClient(invoker).GetVoxHotelMasterBgmData(
        VersionedRequest<::master::VoxHotelMasterParam>());
}

} // namespace Verant::Pomlet
