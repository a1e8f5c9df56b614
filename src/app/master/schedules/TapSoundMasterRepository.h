#pragma once

#include "app/master/ListMasterRepository.h"

namespace master {
class ClientTapSoundMstReply;
class TapSoundTermInfo;
} // namespace master

namespace Verant::Pomlet {

/// The periods in which taps sound different.
class TapSoundMasterRepository final
    : public ListMasterRepository<::master::ClientTapSoundMstReply, ::master::TapSoundTermInfo> {
public:
    /// Copies of all the terms, in force or not; nothing before the first load.
    std::optional<std::vector<::master::TapSoundTermInfo>> GetTapSoundTermInfoList() const;

    void UpdateMaster(const Ref<const ::master::ClientTapSoundMstReply>& reply) override;

private:
    UnaryCall<::master::ClientTapSoundMstReply> StartCall(CallInvoker& invoker) const override;
    bool IsLoaded() const override { return masters && !masters->empty(); }
};

} // namespace Verant::Pomlet
