#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class ClientTelopMaster;
class ClientTelopMasterData;
class TelopCategoryData;
} // namespace master

namespace telop_enum {
enum TelopCategory : int;
} // namespace telop_enum

namespace Verant::Pomlet {

/// The messages of the news ticker, by category.
class TelopMasterRepository final
    : public KeyedMasterRepository<::master::ClientTelopMasterData, ::master::TelopCategoryData,
                                   ::telop_enum::TelopCategory> {
public:
    /// The category's messages that are in force now.
    MasterRows<::master::ClientTelopMaster> GetTelopList(::telop_enum::TelopCategory category) const;

    /// Whether the free item of the members' shop still waits for the player. Every reply sets it anew.
    bool NotReceivedVoxFreeItem() const { return notReceivedVoxFreeItem; }
    void SetNotReceivedVoxFreeItem(bool isWaiting) { notReceivedVoxFreeItem = isWaiting; }

    void UpdateMaster(const Ref<const ::master::ClientTelopMasterData>& reply) override;

private:
    UnaryCall<::master::ClientTelopMasterData> StartCall(CallInvoker& invoker) const override;

    bool notReceivedVoxFreeItem = false;
};

} // namespace Verant::Pomlet
