#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class MysteryFeedInfo;
class MysteryFeedMstReply;
} // namespace master

namespace Verant::Pomlet {

/// The effects of mystery foods, by the food's item id.
class MysteryFeedMasterRepository final
    : public KeyedMasterRepository<::master::MysteryFeedMstReply, ::master::MysteryFeedInfo> {
public:
    void UpdateMaster(const Ref<const ::master::MysteryFeedMstReply>& reply) override;

private:
    UnaryCall<::master::MysteryFeedMstReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
