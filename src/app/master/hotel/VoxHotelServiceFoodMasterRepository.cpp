/*
 * Keeps the hotel's meal rows by id, and on each read sorts a copy of them, so the stored order
 * stays as it was filled.
 */
#include "app/master/hotel/VoxHotelServiceFoodMasterRepository.h"

#include "master/vox_hotel_master.client.h"

namespace Verant::Pomlet {

MasterRows<::master::ClientVoxHotelServiceFoodMaster> VoxHotelServiceFoodMasterRepository::ServiceFoodMasters() const
{
    return InOrder();
}

MasterRows<::master::ClientVoxHotelServiceFoodMaster>
VoxHotelServiceFoodMasterRepository::GetValidServiceFoodMasters() const
{
    return Offered();
}

int VoxHotelServiceFoodMasterRepository::GetFoodNo(std::string_view serviceFoodId) const
{
    // A limited meal that sorts before every permanent one gets 0. An id that is not on offer
    // never ends the loop, so it gets the count of all permanent meals on offer.
    return NumberOf(serviceFoodId,
                    [](const ::master::ClientVoxHotelServiceFoodMaster& row) { return std::string_view(row.id()); });
}

void VoxHotelServiceFoodMasterRepository::UpdateMaster(
    const Ref<const ::master::ClientVoxHotelServiceFoodMasterData>& reply)
{
    Take(reply, reply->checksum(), reply->list(), &::master::ClientVoxHotelServiceFoodMaster::id);
}

UnaryCall<::master::ClientVoxHotelServiceFoodMasterData>
VoxHotelServiceFoodMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::VoxHotelMasterClient(invoker).GetVoxHotelMasterServiceFoodData(
        VersionedRequest<::master::VoxHotelMasterParam>());
}

} // namespace Verant::Pomlet
