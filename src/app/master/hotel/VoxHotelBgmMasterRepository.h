#pragma once

#include "app/master/hotel/VoxHotelMasterRepository.h"

namespace master {
class ClientVoxHotelBgmMaster;
class ClientVoxHotelBgmMasterData;
} // namespace master

namespace Verant::Pomlet {

/// The music of the members' hotel, by its music item's id.
class VoxHotelBgmMasterRepository final
    : public VoxHotelMasterRepository<::master::ClientVoxHotelBgmMasterData, ::master::ClientVoxHotelBgmMaster> {
public:
    /// All rows, in display order.
    MasterRows<::master::ClientVoxHotelBgmMaster> BgmMasters() const;
    /// Those of them that are offered now.
    MasterRows<::master::ClientVoxHotelBgmMaster> GetValidBgmMasters() const;
    /// The number shown beside it. A limited piece shares that of the last permanent one before it.
    int GetBgmNo(std::string_view itemId) const;

    void UpdateMaster(const Ref<const ::master::ClientVoxHotelBgmMasterData>& reply) override;

private:
    UnaryCall<::master::ClientVoxHotelBgmMasterData> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
