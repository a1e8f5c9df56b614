#pragma once

#include "app/master/hotel/VoxHotelMasterRepository.h"

namespace master {
class ClientVoxHotelRoomTypeMaster;
class ClientVoxHotelRoomTypeMasterData;
} // namespace master

namespace Verant::Pomlet {

/// The rooms of the members' hotel, by id.
class VoxHotelRoomTypeMasterRepository final
    : public VoxHotelMasterRepository<::master::ClientVoxHotelRoomTypeMasterData,
                                      ::master::ClientVoxHotelRoomTypeMaster> {
public:
    /// All rows, in display order.
    MasterRows<::master::ClientVoxHotelRoomTypeMaster> RoomTypeMasters() const;
    /// Those of them that are offered now.
    MasterRows<::master::ClientVoxHotelRoomTypeMaster> GetValidRoomTypeMasters() const;
    /// The number shown beside it. A limited room shares that of the last permanent one before it.
    int GetRoomNo(std::string_view roomTypeId) const;

    void UpdateMaster(const Ref<const ::master::ClientVoxHotelRoomTypeMasterData>& reply) override;

private:
    UnaryCall<::master::ClientVoxHotelRoomTypeMasterData> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
