/*
 * Declares the species table, whose storage and lookup by string id come from the keyed base; only
 * the reply's unpacking and the call are its own.
 */
#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace master {
// The message types are only declared here, so code that reads a row's fields must include their
// generated header.
class ClientPomletMaster;
class ClientPomletMasterData;
} // namespace master

namespace Verant::Pomlet {

/// The species of creatures, by species id.
class PomletMasterRepository final
    : public KeyedMasterRepository<::master::ClientPomletMasterData, ::master::ClientPomletMaster> {
public:
    MasterRows<::master::ClientPomletMaster> Pomlets() const { return Settings(); }

    void UpdateMaster(const Ref<const ::master::ClientPomletMasterData>& reply) override;

private:
    UnaryCall<::master::ClientPomletMasterData> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
