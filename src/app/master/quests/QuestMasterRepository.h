/*
 * Declares the quest table; its message types are only forward declared, so code that reads a
 * row's fields must include their generated header.
 */
#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
class QuestMasterItem;
class QuestMstReply;
} // namespace master

namespace Verant::Pomlet {

/// The quests, by id.
class QuestMasterRepository final : public KeyedMasterRepository<::master::QuestMstReply, ::master::QuestMasterItem> {
public:
    void UpdateMaster(const Ref<const ::master::QuestMstReply>& reply) override;

private:
    UnaryCall<::master::QuestMstReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
