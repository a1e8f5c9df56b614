#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class BeginnerQuestInfo;
class BeginnerQuestMstReply;
} // namespace master

namespace Verant::Pomlet {

/// The steps of the beginner's quest, by quest id.
class BeginnerQuestMasterRepository final
    : public KeyedMasterRepository<::master::BeginnerQuestMstReply, ::master::BeginnerQuestInfo> {
public:
    void UpdateMaster(const Ref<const ::master::BeginnerQuestMstReply>& reply) override;

private:
    UnaryCall<::master::BeginnerQuestMstReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
