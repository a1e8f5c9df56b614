#pragma once

#include "app/core/IAppHandlers.h"

namespace Verant::Pomlet {

/// Gives a class the application's services under their short names. It keeps none of them: each is asked for at the
/// moment of use. Include the header of the service that you call.
class ServiceAccess {
public:
    IAppHandlers& AppHandlers() const;
    ISceneHandler& SceneHandler() const;
    ILayerHandler& LayerHandler() const;
    INetworkHandler& Network() const;
    ChatNetworkHandler& ChatNetwork() const;
    IUserModel& UserModel() const;
    ApplicationService& Service() const;
    UserPrefs& LocalData() const;
    ::Verant::Pomlet::TemporaryData& TemporaryData() const;
    MasterHandler& Master() const;
    ChatMasterHandler& ChatMaster() const;

protected:
    ~ServiceAccess() = default;

    /// Until this is called, asking for a service throws.
    void BindServices(IAppHandlers& appHandlers);

private:
    Weak<IAppHandlers> services;
};

} // namespace Verant::Pomlet
