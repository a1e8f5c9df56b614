/*
 * Stores the hotel's room rows under their ids when a reply arrives, and answers reads from them
 * by sorting on `order`, by dropping rows outside their period or by counting permanent ones.
 */
#include "app/master/hotel/VoxHotelRoomTypeMasterRepository.h"

#include "master/vox_hotel_master.client.h"

namespace Verant::Pomlet {

MasterRows<::master::ClientVoxHotelRoomTypeMaster> VoxHotelRoomTypeMasterRepository::RoomTypeMasters() const
{
    return InOrder();
}

MasterRows<::master::ClientVoxHotelRoomTypeMaster> VoxHotelRoomTypeMasterRepository::GetValidRoomTypeMasters() const
{
    return Offered();
}

int VoxHotelRoomTypeMasterRepository::GetRoomNo(std::string_view roomTypeId) const
{
    // With permanent A, limited B and permanent C on offer in that order, A and B give 1 and C
    // gives 2.
    return NumberOf(roomTypeId,
                    [](const ::master::ClientVoxHotelRoomTypeMaster& row) { return std::string_view(row.id()); });
}

void VoxHotelRoomTypeMasterRepository::UpdateMaster(const Ref<const ::master::ClientVoxHotelRoomTypeMasterData>& reply)
{
    Take(reply, reply->checksum(), reply->list(), &::master::ClientVoxHotelRoomTypeMaster::id);
}

UnaryCall<::master::ClientVoxHotelRoomTypeMasterData>
VoxHotelRoomTypeMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::VoxHotelMasterClient(invoker).GetVoxHotelMasterRoomTypeData(
        VersionedRequest<::master::VoxHotelMasterParam>());
}

} // namespace Verant::Pomlet
