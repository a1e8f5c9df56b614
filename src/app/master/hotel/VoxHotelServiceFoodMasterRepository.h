#pragma once

#include "app/master/hotel/VoxHotelMasterRepository.h"

namespace master {
class ClientVoxHotelServiceFoodMaster;
class ClientVoxHotelServiceFoodMasterData;
} // namespace master

namespace Verant::Pomlet {

/// The meals of the members' hotel, by id.
class VoxHotelServiceFoodMasterRepository final
    : public VoxHotelMasterRepository<::master::ClientVoxHotelServiceFoodMasterData,
                                      ::master::ClientVoxHotelServiceFoodMaster> {
public:
    /// All rows, in display order.
    MasterRows<::master::ClientVoxHotelServiceFoodMaster> ServiceFoodMasters() const;
    /// Those of them that are offered now.
    MasterRows<::master::ClientVoxHotelServiceFoodMaster> GetValidServiceFoodMasters() const;
    /// The number shown beside it. A limited meal shares that of the last permanent one before it.
    int GetFoodNo(std::string_view serviceFoodId) const;

    void UpdateMaster(const Ref<const ::master::ClientVoxHotelServiceFoodMasterData>& reply) override;

private:
    UnaryCall<::master::ClientVoxHotelServiceFoodMasterData> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
