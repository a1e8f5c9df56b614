#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace system_ {
class ChatMessageMasterRes;
class MessageTemplate;
} // namespace system_

namespace Verant::Pomlet {

/// The phrases that a player says in the park with one tap, by the id that a phrase message carries.
class ChatMessageMasterRepository final
    : public KeyedMasterRepository<::system_::ChatMessageMasterRes, ::system_::MessageTemplate, int> {
public:
    ChatMessageMasterRepository() : KeyedMasterRepository(TimeSpan::FromHours(3), Versioning::None) {}

    /// The phrase with that id; empty when there is none.
    Ref<const ::system_::MessageTemplate> GetMessageTemplate(int id) const { return GetOrDefault(id); }
    /// All phrases in the panel's order.
    MasterRows<::system_::MessageTemplate> GetMessageTemplates() const;

    void UpdateMaster(const Ref<const ::system_::ChatMessageMasterRes>& reply) override;

private:
    UnaryCall<::system_::ChatMessageMasterRes> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
