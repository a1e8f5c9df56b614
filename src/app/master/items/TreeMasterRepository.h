#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class TreeMasterItem;
class TreeMasterList;
} // namespace master

namespace Verant::Pomlet {

/// The trees and the fruit that they bear, by tree id and in catalogue order.
class TreeMasterRepository final : public KeyedMasterRepository<::master::TreeMasterList, ::master::TreeMasterItem> {
public:
    /// The first tree that bears the fruit; empty when none does.
    Ref<const ::master::TreeMasterItem> GetByFruitId(std::string_view fruitId) const;

    void UpdateMaster(const Ref<const ::master::TreeMasterList>& reply) override;

private:
    UnaryCall<::master::TreeMasterList> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
