#pragma once

#include "app/master/ListMasterRepository.h"

namespace master {
class ClientGachaPopupMaster;
class GachaPopupMaster;
} // namespace master

namespace Verant::Pomlet {

/// The popups that announce a gacha.
class GachaAnnouncePopupMasterRepository final
    : public ListMasterRepository<::master::ClientGachaPopupMaster, ::master::GachaPopupMaster> {
public:
    /// The popups that are in force now.
    MasterRows<::master::GachaPopupMaster> GetPopupMasters() const;

    void UpdateMaster(const Ref<const ::master::ClientGachaPopupMaster>& reply) override;

private:
    UnaryCall<::master::ClientGachaPopupMaster> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
